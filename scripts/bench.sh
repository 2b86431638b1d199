#!/usr/bin/env bash
# Measures what reaches the terminal and how the game waits, from outside: the
# built game runs as a child on a pseudo-terminal for each terminal type, with
# and without an answer to the synchronized-output query (bytes the pty
# delivered against the strict bound of the frames rebuilt from them,
# processor time and wake-ups from the kernel, idle wake-ups on each screen),
# beside a bare loop that waits on a timer as the game does and moon-buggy over
# a 20 s game; exec to exit of --version, exec to the complete speed screen and
# peak memory, muted and with a sound device. Then the pacing benchmark of runs
# of Delays on the null backend, and the window's first frame and a match in it
# at "486" in an X server of its own (Xvfb).
#   bench.sh [terminal types...]   (default: xterm-256color screen-256color linux xterm)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BRAWL_BUILD_DIR:-$root/build-bench}"
bash "$root/scripts/setup.sh" bench
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAWL_TESTS=OFF -DBRAWL_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "$(($(nproc) < 8 ? $(nproc) : 8))" --target brawlomatic brawl_window_module brawl_pty_bench brawl_timer_loop brawl_bench >/dev/null
echo "== the game on a pseudo-terminal, measured from outside =="
"$build/brawl_pty_bench" "$build/brawlomatic" "$build/brawl_timer_loop" "$root/data/gameplay.dat" "$@"
echo "== pacing of runs of Delays (486), and the simulation's whole table =="
"$build/brawl_bench" --benchmark_counters_tabular=true --benchmark_filter=-Window
echo "== the window: the first frame, and a match at 486 (cpu/wall) =="
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  "$build/brawl_bench" --benchmark_counters_tabular=true --benchmark_filter=Window
echo "== wake-ups from outside (strace, /proc): per screen, and the window beside the terminal =="
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  python3 "$root/bench/outside/wakeups.py" "$build/brawlomatic" "$root/data/gameplay.dat"
