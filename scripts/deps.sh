#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, and does
# nothing when they are all present already.
set -euo pipefail

packages=(
  # build
  cmake g++ make ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libeigen3-dev
  clang-14 libclang-rt-14-dev
  # fonts the windows are drawn with
  fonts-wine fonts-liberation fontconfig
  # the end-to-end tests: a real X server, a window manager, key presses, screen reading
  xvfb xauth x11-utils xdotool wmctrl openbox imagemagick dbus-x11 at-spi2-core
  python3 python3-pyatspi gir1.2-atspi-2.0 python3-pil
  # the desktop glue that opens the manual, a PDF viewer for it, and the asset script
  xdg-utils desktop-file-utils mupdf
  # the Debian package (cpack works out the library dependencies with dpkg-shlibdeps)
  dpkg-dev
  # the user manual: its test reads the PDF (poppler-utils); docs/manual/make_manual.sh
  # writes it (pandoc, WeasyPrint)
  poppler-utils pandoc weasyprint
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Run as root, or install sudo, to install: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
