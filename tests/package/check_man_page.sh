#!/usr/bin/env bash
# A man page renders at 80 columns without any warning from man or groff, and its NAME line
# gives a whatis entry.
# Usage: check_man_page.sh PAGE
set -euo pipefail
page=$1
# In a UTF-8 locale whatever the caller's: in the C locale man renders for ASCII, and the
# pages' Russian texts would have no glyphs.
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  printf '%s: warnings:\n%s\n' "$page" "$warnings"
  exit 1
fi
lexgrog "$page"
