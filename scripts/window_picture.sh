#!/usr/bin/env bash
# Draws the README's picture of a match (docs/window.png) and the game's icon
# at each size a desktop asks for (data/icons/brawlomatic-SIZE.png, from the
# 64 px one the window sets) with the window front end itself, so neither is drawn
# by hand. Needs fonts-pc and ImageMagick; no display.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BRAWL_BUILD_DIR:-$root/build-tests}"
command -v convert >/dev/null || { echo "ImageMagick's convert is needed" >&2; exit 1; }
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target brawl_window_picture -j 8 >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The 12th frame of a match between Old Oak Kid and Corin, reseeded at 01:06:40:
# Joe's Art Gallery and a pine tree, and Corin's "AXE!" in flight.
"$build/brawl_window_picture" match "$work/match.bmp" 12 4000
for size in 16 32 48 64 128 256; do
  "$build/brawl_window_picture" icon "$work/icon-$size.bmp" "$size"
done
# -strip: no time stamps, so the same picture is the same file.
convert "$work/match.bmp" -strip "$root/docs/window.png"
for size in 16 32 48 64 128 256; do
  convert "$work/icon-$size.bmp" -strip "$root/data/icons/brawlomatic-$size.png"
done
echo "wrote docs/window.png and data/icons/brawlomatic-*.png"
