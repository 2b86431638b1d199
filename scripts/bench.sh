#!/usr/bin/env bash
# Measures what reaches the terminal and how the game waits: a whole session
# on a pseudo-terminal for each terminal type (bytes against the strict bound,
# write() calls per frame, processor time, idle wakeups, the first frame with
# and without a sound device, the pacing of the real waits), then the pacing
# benchmark of runs of Delays on the null backend, and the window's first frame
# and a match in it at "486" in an X server of its own (Xvfb).
#   bench.sh [terminal types...]   (default: xterm-256color screen-256color linux xterm)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BRAWL_BUILD_DIR:-$root/build-bench}"
bash "$root/scripts/setup.sh" bench
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAWL_TESTS=OFF -DBRAWL_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "$(($(nproc) < 8 ? $(nproc) : 8))" --target brawl_session_bench brawl_bench >/dev/null
echo "== a session per terminal type =="
"$build/brawl_session_bench" "$@"
echo "== pacing of runs of Delays (486), and the simulation's whole table =="
"$build/brawl_bench" --benchmark_counters_tabular=true --benchmark_filter=-Window
echo "== the window: the first frame, and a match at 486 (cpu/wall) =="
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  "$build/brawl_bench" --benchmark_counters_tabular=true --benchmark_filter=Window
