#!/usr/bin/env bash
# Builds the program and starts the windowed program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
# The program opens the manual by its bare name: it starts in the folder that holds it.
cd docs
exec ../build/windows/rotekar
