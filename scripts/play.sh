#!/usr/bin/env bash
# Builds Brawlomatic if needed and starts it with the fighters it ships with.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh" play
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAWL_TESTS=OFF >/dev/null
cmake --build "$root/build" --target brawlomatic -j "$(nproc)" >/dev/null
exec "$root/build/brawlomatic" --data "$root/data/gameplay.dat" "$@"
