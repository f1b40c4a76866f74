-- Man page conventions on top of the Markdown documents: section headings in capitals, and
-- inline code that stays readable where the terminal shows no font at all (a pipe, a plain
-- pager, `man | col -b`): in running text it stands between quotes, so that "gives `,`."
-- cannot read as "gives ,.". Code, code blocks and "…" keep the characters as written:
-- pandoc's own writer turns "…" into "...", and lets groff hyphenate inside code.

-- A roff escape for each character that must not be taken as roff or changed; with
-- keep_words, no word is hyphenated.
local function roff_text(text, keep_words)
  local out = {}
  for _, code in utf8.codes(text) do
    local ch = utf8.char(code)
    if ch == "\\" then
      out[#out + 1] = "\\e"
    elseif ch == "-" then
      out[#out + 1] = "\\-"
    elseif ch == '"' then
      out[#out + 1] = "\\[dq]"
    elseif ch == "'" then
      out[#out + 1] = "\\[aq]"
    elseif ch == "`" then
      out[#out + 1] = "\\[ga]"
    elseif ch == "^" then
      out[#out + 1] = "\\[ha]"
    elseif ch == "~" then
      out[#out + 1] = "\\[ti]"
    elseif ch == " " and keep_words then
      -- A space may still break the line.
      out[#out + 1] = " \\%"
    elseif code < 128 then
      out[#out + 1] = ch
    else
      out[#out + 1] = string.format("\\[u%04X]", code)
    end
  end
  return table.concat(out)
end

local function code_inline(code, quoted)
  -- "\&" first: a code text starting with "." or "'" must not start a roff request.
  local text = "\\f[V]\\&\\%" .. roff_text(code.text, true) .. "\\f[R]"
  if quoted then
    text = "\\[oq]" .. text .. "\\[cq]"
  end
  return pandoc.RawInline("man", text)
end

-- A definition term that is only code (an option, a message) is set off by its own line and
-- font; quotes there would only add noise.
local function term_code(inlines)
  return pandoc.walk_inline(pandoc.Span(inlines), {
    Code = function(code) return code_inline(code, false) end,
  }).content
end

-- A code block as pandoc sets it (indented, not filled, constant width), line by line.
local function code_block(block)
  local lines = {}
  for line in (block.text .. "\n"):gmatch("(.-)\n") do
    lines[#lines + 1] = "\\&" .. roff_text(line, false)
  end
  return pandoc.RawBlock("man", ".IP\n.nf\n\\f[C]\n" .. table.concat(lines, "\n") ..
                         "\n\\f[R]\n.fi")
end

-- "…" in running text, kept as one character.
local function ellipsis(str)
  if not str.text:find("…", 1, true) then
    return nil
  end
  local parts = {}
  local rest = str.text
  while true do
    local at = rest:find("…", 1, true)
    if not at then
      break
    end
    if at > 1 then
      parts[#parts + 1] = pandoc.Str(rest:sub(1, at - 1))
    end
    parts[#parts + 1] = pandoc.RawInline("man", "\\[u2026]")
    rest = rest:sub(at + #"…")
  end
  if #rest > 0 then
    parts[#parts + 1] = pandoc.Str(rest)
  end
  return parts
end

local function definition_list(list)
  for _, item in ipairs(list.content) do
    item[1] = term_code(item[1])
  end
  return list
end

local function header(heading)
  if heading.level == 1 then
    return pandoc.walk_block(heading, {
      Str = function(s) return pandoc.Str(pandoc.text.upper(s.text)) end,
    })
  end
end

-- The terms first: pandoc runs a filter's inline functions before its block functions.
return {
  {DefinitionList = definition_list},
  {
    Code = function(code) return code_inline(code, true) end,
    Str = ellipsis,
    CodeBlock = code_block,
    Header = header,
  },
}
