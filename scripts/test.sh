#!/usr/bin/env bash
# Builds Brawlomatic with its tests and runs every test: the unit tests and the
# game itself in a real terminal (tmux at 80x25).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BRAWL_BUILD_DIR:-$root/build-tests}"
bash "$root/scripts/setup.sh" test
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAWL_TESTS=ON "$@"
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
