-- Man page conventions on top of the Markdown documents: section headings in capitals.
function Header(heading)
  if heading.level == 1 then
    return pandoc.walk_block(heading, {
      Str = function(s) return pandoc.Str(pandoc.text.upper(s.text)) end,
    })
  end
end
