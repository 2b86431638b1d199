#!/usr/bin/env bash
# Builds the game as a web page with Debian's Emscripten, into a folder of
# static files that any web server serves:
#   web.sh          build build-web/site/ (index.html, page.js, brawlomatic.js and
#                   .wasm, the glyph atlas, gameplay.dat, the manifest, the
#                   service worker, the preview card and the icons, and a .gz
#                   of each file that is not a picture)
#   web.sh serve    build it, then serve it on http://127.0.0.1:8000/, each file
#                   as its .gz to a browser that takes gzip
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
cmake --build "$out/tools" --target brawl_web_glyphs brawl_window_picture -j "$jobs"
"$out/tools/brawl_web_glyphs" "$out/vga-glyphs.bin"

emcmake cmake -S "$root" -B "$out/wasm" -DCMAKE_BUILD_TYPE=Release \
  -DBRAWL_WEB_GLYPHS="$out/vga-glyphs.bin" "$@" >/dev/null
cmake --build "$out/wasm" -j "$jobs"
rm -rf "$out/site"
cp -r "$out/wasm/site" "$out/site"
# The link preview's picture (og:image) and the icons, drawn by the window's own
# code: the 12th frame of a match between Old Oak Kid and Corin (reseeded at
# 01:06:40, as the README's picture), and the window's icon at 32, 192 and 512 px.
SDL_AUDIODRIVER=dummy "$out/tools/brawl_window_picture" card "$out/site/card.png" 12 4000
for size in 32 192 512; do
  "$out/tools/brawl_window_picture" icon "$out/site/icon-$size.png" "$size"
done
# The page's scripts as a visitor's browser gets them: without their comment
# lines and indentation (they hold no strings across lines), for a smaller site.
sed -E -i '/^\s*\/\/.*$/d; s/^\s+//' "$out/site/page.js" "$out/site/offline.js" "$out/site/share.js"
# The service worker keeps the build's files under the build's name: a digest
# of them all, so that a new build's worker replaces the copy.
files=(./ index.html page.js offline.js share.js brawlomatic.js brawlomatic.wasm vga-glyphs.bin gameplay.dat
  manifest.webmanifest card.png icon-32.png icon-192.png icon-512.png)
build_name="$(cd "$out/site" && cat "${files[@]:1}" | sha256sum | cut -c 1-16)"
list="$(printf '"%s", ' "${files[@]}")"
sed -E -e "s/@BUILD@/$build_name/" -e "s|\"@FILES@\"|${list%, }|" -e '/^\s*\/\/.*$/d; s/^\s+//' \
  "$root/platform/web/sw.js" >"$out/site/sw.js"
# A .gz beside each file, for hosts that serve precompressed files.
find "$out/site" -type f ! -name '*.gz' ! -name '*.png' -exec gzip -9 -k -n -f {} +
# The sizes as built, before compression: the files' bytes, in MiB.
awk -v site="$out/site" '{ total += $1 } $2 ~ /\.wasm$/ { wasm = $1 }
  END { printf "The page is in %s/ (%.2f MiB, the wasm %.2f MiB)\n", site, total / 1048576, wasm / 1048576 }' \
  < <(find "$out/site" -type f ! -name '*.gz' -printf '%s %p\n')
# What a visitor's browser fetches: each file as gzip -9 sends it.
gzipped=0
for file in "$out/site"/*; do
  case "$file" in *.gz) continue ;; esac
  gzipped=$((gzipped + $(gzip -9 -c -n "$file" | wc -c)))
done
echo "With gzip -9 the site is $((gzipped / 1024)) KiB ($gzipped bytes)"

if [ "$serve" = 1 ]; then
  echo "Serving the game on http://127.0.0.1:8000/ (Ctrl+C stops it)"
  exec python3 "$root/scripts/web_serve.py" "$out/site" 8000
fi
