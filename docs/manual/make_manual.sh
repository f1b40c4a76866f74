#!/bin/sh
# Rebuilds docs/Rotekar_manual.pdf from Rotekar_manual.html (needs qt6-base-dev, g++).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tool=$(mktemp -d)
trap 'rm -rf "$tool"' EXIT
g++ -std=c++20 -fPIC -O1 "$here/make_manual.cpp" -o "$tool/make_manual" \
    $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$tool/make_manual" "$here/Rotekar_manual.html" \
    "$here/../Rotekar_manual.pdf"
