#!/usr/bin/env bash
# A man page renders at 80 columns without any warning from man or groff, and its NAME line
# gives a whatis entry.
# Usage: check_man_page.sh PAGE
set -euo pipefail
page=$1
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  printf '%s: warnings:\n%s\n' "$page" "$warnings"
  exit 1
fi
lexgrog "$page"
