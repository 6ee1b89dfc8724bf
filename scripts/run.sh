#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Extra arguments go to yewfield,
# e.g. `bash scripts/run.sh --headless --frames 600`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)" --target yewfield
exec ./build/src/yewfield "$@"
