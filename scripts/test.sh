#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (render tests under Xvfb).
#   bash scripts/test.sh            preset "check": -O1, no debug information, no benchmarks
#                                   (what CI runs; each target's files are compiled in combined batches)
#   bash scripts/test.sh default    the everyday build (RelWithDebInfo, build/)
#   bash scripts/test.sh asan       with AddressSanitizer and UBSan
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-check}"

bash scripts/install-deps.sh
cmake --preset "$preset"
# gcc 12 now and then crashes while it writes a precompiled header ("internal compiler error:
# in gt_pch_save"); the same command succeeds when run again. One more build picks up where the
# crashed one stopped. A real compile error fails both times.
build_log="$(mktemp)"
trap 'rm -f "$build_log"' EXIT
if ! cmake --build --preset "$preset" -j "$(nproc)" 2>&1 | tee "$build_log"; then
  if grep -q "internal compiler error" "$build_log"; then
    echo "build: the compiler crashed (above); building once more"
    cmake --build --preset "$preset" -j "$(nproc)"
  else
    exit 1
  fi
fi

# Render tests draw through Mesa's software renderer into a virtual screen. -noreset: an X
# server resets when its last client goes, and a test that closes its window and opens
# another at once could meet the reset and find no display.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --preset "$preset" -j "$(nproc)"
else
  ctest --preset "$preset" -j "$(nproc)"
fi
