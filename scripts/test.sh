#!/usr/bin/env bash
# Builds everything and runs the whole test suite: the normal build, then the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz targets' smoke run.
#
#   bash scripts/test.sh           everything (the test command of README.md, and CI's)
#   bash scripts/test.sh --quick   the normal build and its unit tests only: no end-to-end,
#                                  docs or package tests, no sanitizer or fuzz build
# ROTEKAR_DEPS_INSTALLED=1 skips installing the packages (CI has installed them already).
set -euo pipefail
cd "$(dirname "$0")/.."
quick=no
case "${1:-}" in
  "") ;;
  --quick) quick=yes ;;
  *) echo "usage: $0 [--quick]" >&2; exit 64 ;;
esac
if [ "${ROTEKAR_DEPS_INSTALLED:-}" != 1 ]; then
  bash scripts/deps.sh test
fi
jobs=$(nproc)

cmake --preset default
cmake --build --preset default -j "$jobs"
if [ "$quick" = yes ]; then
  exec ctest --preset quick -j "$jobs"
fi
ctest --preset default -j "$jobs"

cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
ctest --test-dir build-fuzz --output-on-failure
