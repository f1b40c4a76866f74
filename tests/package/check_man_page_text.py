#!/usr/bin/python3
"""A man page, as `man` shows it in plain text (a pipe, no fonts), says what its Markdown
source says: every inline code stands whole between quotes (so that "gives `,`." cannot read
as "gives ,."), an option or message that makes up a definition term stands whole, every line
of every code block is there, and every "…" stays one character.

    check_man_page_text.py MARKDOWN PAGE

The source is read with pandoc (the tool that made the page); the page is rendered with
`man -l` at 80 columns in a UTF-8 locale. Whitespace is compared collapsed, as the page is
filled and justified; a word that groff hyphenated at a line end does not match.
"""

import json
import os
import re
import subprocess
import sys

ELLIPSIS = "…"


def collapsed(text):
    return " ".join(text.split())


def walk(node, visit, in_term=False):
    """Calls visit(element, in_term) on every pandoc element of the JSON tree."""
    if isinstance(node, list):
        for item in node:
            walk(item, visit, in_term)
    elif isinstance(node, dict) and "t" in node:
        visit(node, in_term)
        if node["t"] == "DefinitionList":
            for term, definitions in node["c"]:
                walk(term, visit, True)
                walk(definitions, visit, in_term)
        else:
            walk(node.get("c"), visit, in_term)


def source_texts(markdown):
    """(quoted inline codes, term codes, code block lines, number of ellipses) of the source."""
    tree = json.loads(subprocess.run(["pandoc", "--from", "markdown", "--to", "json", markdown],
                                     check=True, capture_output=True, text=True).stdout)
    quoted, terms, lines = [], [], []
    ellipses = 0

    def visit(element, in_term):
        nonlocal ellipses
        kind, content = element["t"], element.get("c")
        if kind == "Code":
            (terms if in_term else quoted).append(content[1])
            ellipses += content[1].count(ELLIPSIS)
        elif kind == "CodeBlock":
            lines.extend(line for line in content[1].splitlines() if line.strip())
            ellipses += content[1].count(ELLIPSIS)
        elif kind == "Str":
            ellipses += content.count(ELLIPSIS)

    walk(tree["blocks"], visit)
    return quoted, terms, lines, ellipses


def rendered(page):
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANG"}
    env.pop("MAN_KEEP_FORMATTING", None)  # plain text: no bold, no underline
    env.update(LC_ALL="C.UTF-8", MANWIDTH="80")
    return subprocess.run(["man", "-l", page], check=True, capture_output=True, env=env,
                          text=True).stdout


def main():
    markdown, page = sys.argv[1:3]
    quoted, terms, lines, ellipses = source_texts(markdown)
    shown = rendered(page)
    text = collapsed(shown)
    failures = []
    for code in quoted:
        if f"‘{collapsed(code)}’" not in text:
            failures.append(f"inline code not shown whole between quotes: ‘{code}’")
    for code in terms:
        if collapsed(code) not in text:
            failures.append(f"code of a definition term not shown whole: {code}")
    shown_lines = {collapsed(line) for line in shown.splitlines()}
    for line in lines:
        if collapsed(line) not in shown_lines:
            failures.append(f"code block line not shown as a line of its own: {line}")
    if shown.count(ELLIPSIS) != ellipses:
        failures.append(f"{shown.count(ELLIPSIS)} '{ELLIPSIS}' shown, the source has {ellipses}")
    if "..." in shown and not re.search(r"\.\.\.", open(markdown, encoding="utf-8").read()):
        failures.append("'...' shown where the source has none")
    for failure in failures:
        print(f"FAILED: {failure}")
    print(f"{page}: {len(quoted)} inline codes, {len(terms)} term codes, {len(lines)} code "
          f"block lines, {ellipses} ellipses; {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
