# The Debian package as a packager makes it: a build for the prefix /usr,
# `cpack -G DEB`, the package's fields and files, lintian without errors where
# it is installed, and the game unpacked with `dpkg-deb -x` into a temporary
# root and played from another folder, its fighters found through
# XDG_DATA_DIRS (the compiled-in /usr/share/brawlomatic is not there).
#   bash package_test.sh <source-dir> <scratch-dir> [cmake options...]
# Exits 77 (skipped) where dpkg-deb is missing.
set -euo pipefail
src="$(realpath "$1")"
scratch="$2"
shift 2
if ! command -v dpkg-deb >/dev/null || ! command -v dpkg-shlibdeps >/dev/null; then
  echo "SKIP: the package test needs dpkg-deb and dpkg-shlibdeps (Debian packages dpkg, dpkg-dev)"
  exit 77
fi
mkdir -p "$scratch"
cmake -S "$src" -B "$scratch/build" -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_BUILD_TYPE=Release \
  -DBRAWL_TESTS=OFF "$@" >/dev/null
cmake --build "$scratch/build" -j 4 >/dev/null
rm -f "$scratch"/build/brawlomatic_*.deb
(cd "$scratch/build" && cpack -G DEB >/dev/null)
debs=("$scratch"/build/brawlomatic_*_"$(dpkg --print-architecture)".deb)
[ -f "${debs[0]}" ] || { echo "FAIL: cpack made no brawlomatic_VERSION_ARCH.deb" >&2; exit 1; }
deb="${debs[0]}"

failed=0
bad() { echo "FAIL: $*" >&2; failed=1; }
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = brawlomatic ] || bad "Package is $(field Package)"
[ "$(field Section)" = games ] || bad "Section is $(field Section)"
[[ "$(field Depends)" == *libc6* && "$(field Depends)" == *libsdl2* ]] ||
  bad "Depends is not computed from the binary: $(field Depends)"
# The sound and the window are modules in the package's library folder; their
# libraries are still the package's dependencies.
[[ "$(field Depends)" == *libsdl2-2.0* && "$(field Depends)" == *libsdl2-ttf* ]] ||
  bad "Depends lacks the modules' libraries: $(field Depends)"
# The window's VGA font.
[[ "$(field Depends)" == *fonts-pc* ]] || bad "Depends lacks fonts-pc: $(field Depends)"
[ "$(field Description | wc -l)" -gt 2 ] || bad "the description has no long part: $(field Description)"
contents="$(dpkg-deb -c "$deb" | awk '{print $6}')"
multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)"
for file in ./usr/games/brawlomatic ./usr/share/brawlomatic/gameplay.dat \
  ./usr/share/man/man6/brawlomatic.6.gz ./usr/share/doc/brawlomatic/copyright \
  ./usr/share/doc/brawlomatic/changelog.gz ./usr/share/doc/brawlomatic/LICENSE \
  ./usr/share/doc/brawlomatic/README.md ./usr/share/applications/brawlomatic.desktop \
  ./usr/share/icons/hicolor/64x64/apps/brawlomatic.png \
  "./usr/lib/$multiarch/brawlomatic/brawlomatic-sound.so" \
  "./usr/lib/$multiarch/brawlomatic/brawlomatic-window.so"; do
  grep -qxF "$file" <<<"$contents" || bad "the package has no $file"
done

if command -v lintian >/dev/null; then
  lintian_out="$(lintian "$deb" 2>/dev/null || true)"
  if grep -q '^E:' <<<"$lintian_out"; then bad "lintian reports errors:"$'\n'"$lintian_out"; fi
  [ -z "$lintian_out" ] || echo "lintian says:"$'\n'"$lintian_out"
else
  echo "lintian is not installed: the package was not checked with it"
fi
[ "$failed" = 0 ] || exit 1

source "$src/tests/e2e/lib.sh" "$deb" "$src"
root="$work/root"
dpkg-deb -x "$deb" "$root"
game="$root/usr/games/brawlomatic"
[ -x "$game" ] || fail "the unpacked package has no usr/games/brawlomatic"
source "$src/tests/install/play_match.sh"
mkdir -p "$work/home"
game_env=("HOME=$work/home" "XDG_DATA_HOME=" "XDG_DATA_DIRS=$root/usr/share")
play_match "the unpacked package"
expect_modules_found "the unpacked package"
echo "PASS"
