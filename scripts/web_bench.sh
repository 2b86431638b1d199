#!/usr/bin/env bash
# The web page's figures in headless Chromium (scripts/web_bench.py says which):
# builds the page (scripts/web.sh) and the null backend's session tool, then
# measures. Needs chromium, chromium-driver and python3-selenium.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BRAWL_BUILD_DIR:-$root/build-tests}"
bash "$root/scripts/web.sh" >/dev/null
cmake -S "$root" -B "$build" -DBRAWL_TESTS=ON >/dev/null
cmake --build "$build" --target brawl_null_screens -j 6 >/dev/null
/usr/bin/python3 "$root/scripts/web_bench.py" "${BRAWL_WEB_DIR:-$root/build-web}/site" "$build/brawl_null_screens"
