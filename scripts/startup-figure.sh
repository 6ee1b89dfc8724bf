#!/usr/bin/env bash
# Start-up figure: time from launching a program to its first presented frame, for the game
# (yewfield, its main scene) beside a bare SDL2 + GL 3.3 window that only clears one frame
# (yewfield_bare_window). Runs each N times, interleaved, under one Xvfb (started here when
# there is no display), after one discarded warm-up run each, and prints the medians.
#
#   bash scripts/startup-figure.sh [RUNS] [BUILD_DIR]      (default 15 runs, build/)
#
# "launch" is measured from the shell's clock just before the program starts ($EPOCHREALTIME)
# to the wall-clock stamp the program prints after its first frame (--report-startup), so it
# covers exec, dynamic loading, start-up and the first frame. "kernel" is the program's own
# figure from the process start time the kernel keeps (10 ms resolution).
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-15}"
build="${2:-build}"
game="$build/src/yewfield"
bare="$build/src/yewfield_bare_window"
for program in "$game" "$bare"; do
  [ -x "$program" ] || { echo "startup-figure: $program is not built (cmake --build $build)" >&2; exit 1; }
done

if [ -z "${DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "startup-figure: no display and no xvfb-run" >&2; exit 1; }
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$runs" "$build"
fi

profile="$(mktemp -d)"
trap 'rm -rf "$profile"' EXIT

# One run: prints "<launch ms> <kernel ms>".
measure() {
  local start line
  start=$EPOCHREALTIME
  line=$("$@" --report-startup 2>/dev/null | grep '^first-frame:' || true)
  if [ -z "$line" ]; then
    echo "startup-figure: no first-frame line from: $*" >&2
    exit 1
  fi
  awk -v start="$start" -v line="$line" 'BEGIN {
    n = split(line, f, /[ =]/);
    for (i = 1; i <= n; i++) { if (f[i] == "process_ms") kernel = f[i + 1]; if (f[i] == "realtime_ns") ns = f[i + 1]; }
    printf "%.1f %.1f\n", ns / 1e6 - start * 1000, kernel;
  }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

run_game() { measure "$game" --frames 1 --profile "$profile"; }
run_bare() { measure "$bare"; }

run_game >/dev/null
run_bare >/dev/null
game_results=()
bare_results=()
for ((i = 0; i < runs; i++)); do
  bare_results+=("$(run_bare)")
  game_results+=("$(run_game)")
done

bare_launch=$(printf '%s\n' "${bare_results[@]}" | cut -d' ' -f1 | median)
bare_kernel=$(printf '%s\n' "${bare_results[@]}" | cut -d' ' -f2 | median)
game_launch=$(printf '%s\n' "${game_results[@]}" | cut -d' ' -f1 | median)
game_kernel=$(printf '%s\n' "${game_results[@]}" | cut -d' ' -f2 | median)

printf 'time to first frame, median of %d runs (ms)\n' "$runs"
printf '%-22s %10s %10s\n' "" "launch" "kernel"
printf '%-22s %10s %10s\n' "yewfield_bare_window" "$bare_launch" "$bare_kernel"
printf '%-22s %10s %10s\n' "yewfield" "$game_launch" "$game_kernel"
awk -v g="$game_launch" -v b="$bare_launch" 'BEGIN {
  ratio = g / b;
  printf "%-22s %9.2fx  (goal: at most 2x) %s\n", "yewfield / bare", ratio, ratio <= 2 ? "met" : "NOT met";
}'
