#!/usr/bin/env bash
# Builds Brawlomatic if needed and starts it with the fighters it ships with.
# Each step says what it does in one line on standard error, so the game's own
# output (bash scripts/play.sh --list > roster.txt) stays clean.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh" play
echo "Configuring the build in build/ ..." >&2
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAWL_TESTS=OFF >/dev/null
if [ -x "$root/build/brawlomatic" ]; then
  echo "Building Brawlomatic (only what changed) ..." >&2
else
  echo "Building Brawlomatic (the first build takes about half a minute) ..." >&2
fi
cmake --build "$root/build" --target brawlomatic -j "$(nproc)" >/dev/null
exec "$root/build/brawlomatic" --data "$root/data/gameplay.dat" "$@"
