#!/usr/bin/env bash
# Builds the two programs (no tests, benchmarks or fuzz targets) and starts the windowed
# program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh run
cmake --preset run >/dev/null
cmake --build --preset run -j "$(nproc)"
# The program opens the manual by its bare name: it starts in the folder that holds it.
cd docs
exec ../build/windows/rotekar
