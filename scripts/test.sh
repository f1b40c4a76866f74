#!/usr/bin/env bash
# Builds everything and runs the whole test suite: the normal build, then the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz targets' smoke run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
jobs=$(nproc)

cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

if [ -f fuzz/CMakeLists.txt ]; then
  cmake --preset fuzz
  cmake --build --preset fuzz -j "$jobs"
  ctest --test-dir build-fuzz --output-on-failure
fi
