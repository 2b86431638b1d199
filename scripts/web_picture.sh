#!/usr/bin/env bash
# Draws the README's picture of the web page (docs/web.png) in headless
# Chromium, so that it is not drawn by hand: builds the page (scripts/web.sh),
# then shows a match in it. Needs chromium, chromium-driver, python3-selenium
# and ImageMagick.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
command -v convert >/dev/null || { echo "ImageMagick's convert is needed" >&2; exit 1; }
bash "$root/scripts/web.sh" >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$root/scripts/web_picture.py" "${BRAWL_WEB_DIR:-$root/build-web}/site" "$work/page.png"
# -strip: no time stamps, so the same picture is the same file.
convert "$work/page.png" -strip "$root/docs/web.png"
echo "wrote docs/web.png"
