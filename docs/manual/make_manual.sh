#!/usr/bin/env bash
# Regenerates the user manual docs/Rotekar_manual.pdf: builds the program if needed, takes
# the screenshots of the real program under Xvfb (docs/images/), draws the placement drawing
# and the sensor sketch (docs/images/placement.svg, sensors.svg), and turns
# Rotekar_manual.md into the PDF with pandoc and WeasyPrint.
#
#   bash docs/manual/make_manual.sh            screenshots and PDF
#   bash docs/manual/make_manual.sh --pdf-only the PDF from the screenshots already there
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
docs="$root/docs"

if [ "${1:-}" != "--pdf-only" ]; then
  cd "$root"
  [ -f build/build.ninja ] || cmake --preset default >/dev/null
  cmake --build --preset default --target rotekar
  /usr/bin/python3 "$here/screenshots.py" "$root/build/windows/rotekar" "$docs/images"
fi

/usr/bin/python3 "$here/placement_drawing.py" "$docs/images/placement.svg"
/usr/bin/python3 "$here/sensor_drawing.py" "$docs/images/sensors.svg"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
hash=$(/usr/bin/python3 "$here/source_hash.py" "$docs")
# The HTML stands in this folder, so that manual.css and ../images/ are found from it.
pandoc "$here/Rotekar_manual.md" --from markdown --to html5 --standalone --wrap=none \
  --template "$here/template.html" --toc --toc-depth 2 --number-sections \
  --metadata keywords="rotekar-manual-source-sha256=$hash" \
  --output "$here/.Rotekar_manual.html"
trap 'rm -rf "$work" "$here/.Rotekar_manual.html"' EXIT
weasyprint --presentational-hints "$here/.Rotekar_manual.html" "$work/Rotekar_manual.pdf"
mv "$work/Rotekar_manual.pdf" "$docs/Rotekar_manual.pdf"
echo "written: $docs/Rotekar_manual.pdf (sources $hash)"
