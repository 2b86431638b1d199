#!/usr/bin/env bash
# Builds Brawlomatic with its tests and runs every test: the unit tests and the
# game itself in a real terminal (tmux at 80x25), and the web page in headless
# Chromium, built first with scripts/web.sh where Emscripten is installed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BRAWL_BUILD_DIR:-$root/build-tests}"
bash "$root/scripts/setup.sh" test
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAWL_TESTS=ON "$@"
cmake --build "$build" -j "$(nproc)"
# The web page's tests (label web) play the page that scripts/web.sh builds;
# without Emscripten they are skipped with a message.
if command -v em++ >/dev/null; then
  bash "$root/scripts/web.sh"
fi
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
