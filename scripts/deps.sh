#!/usr/bin/env bash
# Installs the Debian packages a profile needs, and does nothing when they are all present
# already:
#   run      build and run the two programs (the start command)
#   package  run, and what building the Debian package adds
#   test     everything: package, the test suite, the sanitizer and fuzz builds, the
#            end-to-end tests, the benchmarks and the package checks (the default)
set -euo pipefail

profile=${1:-test}

run=(
  # build
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # rotekar-calc --jsonl: simdjson reads the requests; nlohmann's json spells the advice's
  # doubles in the answers (and the tests read the answers with it)
  libsimdjson-dev nlohmann-json3-dev
  # rotekar-calc's advice: singular values of the influence table
  libeigen3-dev
  # the machine register (register/): one SQLite file, through SQLite's C interface
  libsqlite3-dev
  # fonts the windows are drawn with
  fonts-wine fonts-liberation fontconfig
  # the desktop glue that opens the manual, and a PDF viewer for it
  xdg-utils mupdf
)
package=(
  "${run[@]}"
  # Debian's hardening flags (dpkg-buildflags) and the .deb's dependencies (dpkg-shlibdeps)
  dpkg-dev
  # the man pages are made from Markdown
  pandoc
)
test=(
  "${package[@]}"
  make
  # CI's formatting check (scripts/check-format.sh)
  clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  # the end-to-end tests: a real X server, a window manager, key presses, screen reading;
  # each runs in a D-Bus session of its own (dbus-run-session, dbus-send), which ends with it
  xvfb xauth x11-utils xdotool wmctrl openbox imagemagick dbus-x11 at-spi2-core
  dbus-daemon dbus-bin
  python3 python3-pyatspi gir1.2-atspi-2.0
  # the tests run the programs as a Russian user (LANG=ru_RU.UTF-8); the locale is made
  # below when the machine lacks it, so that every machine runs them in the same locale
  locales
  # the independent check of the advice's figures
  python3-numpy
  # the asset script
  python3-pil
  # the package checks: menu entry, AppStream data, man pages, lintian, hardening-check
  desktop-file-utils appstream man-db lintian devscripts
  # the user manual: its test reads the PDF (poppler-utils); docs/manual/make_manual.sh
  # writes it (pandoc, WeasyPrint)
  poppler-utils weasyprint
  # the windowed program against the floor (bench/): the map-waiting helper (Xlib); the
  # profilers docs/performance.md uses; the stacks of a program the random run finds stuck
  libx11-dev valgrind heaptrack linux-perf gdb
)

case "$profile" in
  run) packages=("${run[@]}") ;;
  package) packages=("${package[@]}") ;;
  test) packages=("${test[@]}") ;;
  *) echo "usage: $0 [run|package|test]" >&2; exit 64 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
need_locale=no
if [ "$profile" = test ] && ! locale -a 2>/dev/null | grep -qx 'ru_RU.utf8'; then
  need_locale=yes
fi
[ ${#missing[@]} -eq 0 ] && [ "$need_locale" = no ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Run as root, or install sudo, to install: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ "$need_locale" = yes ]; then
  echo "Making the locale ru_RU.UTF-8"
  "${as_root[@]}" localedef -i ru_RU -c -f UTF-8 -A /usr/share/locale/locale.alias ru_RU.UTF-8
fi
