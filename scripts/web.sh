#!/usr/bin/env bash
# Builds the game as a web page with Debian's Emscripten, into a folder of
# static files that any web server serves:
#   web.sh          build build-web/site/ (index.html, page.js, brawlomatic.js and
#                   .wasm, the glyph atlas, gameplay.dat)
#   web.sh serve    build it, then serve it on http://127.0.0.1:8000/
# The glyph atlas is made first by a small native tool (brawl_web_glyphs) from
# the VGA font of fonts-pc, with the window's own font loader.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${BRAWL_WEB_DIR:-$root/build-web}"
serve=0
if [ "${1:-}" = serve ]; then
  serve=1
  shift
fi
bash "$root/scripts/setup.sh" web

# Debian's em++ finds its JavaScript tools' node modules here.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
jobs="$(nproc)"
[ "$jobs" -gt 6 ] && jobs=6

cmake -S "$root" -B "$out/tools" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/tools" --target brawl_web_glyphs -j "$jobs"
"$out/tools/brawl_web_glyphs" "$out/vga-glyphs.bin"

emcmake cmake -S "$root" -B "$out/wasm" -DCMAKE_BUILD_TYPE=Release \
  -DBRAWL_WEB_GLYPHS="$out/vga-glyphs.bin" "$@" >/dev/null
cmake --build "$out/wasm" -j "$jobs"
rm -rf "$out/site"
cp -r "$out/wasm/site" "$out/site"
# The sizes as built, before compression: the files' bytes, in MiB.
awk -v site="$out/site" '{ total += $1 } $2 ~ /\.wasm$/ { wasm = $1 }
  END { printf "The page is in %s/ (%.2f MiB, the wasm %.2f MiB)\n", site, total / 1048576, wasm / 1048576 }' \
  < <(find "$out/site" -type f -printf '%s %p\n')

if [ "$serve" = 1 ]; then
  echo "Serving the game on http://127.0.0.1:8000/ (Ctrl+C stops it)"
  exec python3 -m http.server 8000 --bind 127.0.0.1 --directory "$out/site"
fi
