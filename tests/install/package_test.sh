# The Debian packages as a packager makes them: a build for the prefix /usr,
# `cpack -G DEB`, which makes two packages from it: brawlomatic (the game for
# the terminal, without SDL) and brawlomatic-sdl (its sound and window
# modules). Their fields and files, lintian without errors or warnings where
# it is installed; then the first installed alone with dpkg into a root of
# the test's own, played from another folder (muted, its fighters found
# through XDG_DATA_DIRS, since the compiled-in /usr/share/brawlomatic is not
# there): it plays silently and --window names the package to install, in
# one line; then the second installed beside it gives the sound and the window.
#   bash package_test.sh <source-dir> <scratch-dir> [cmake options...]
# Exits 77 (skipped) where dpkg-deb or dpkg-shlibdeps is missing.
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
rm -f "$scratch"/build/brawlomatic*.deb
(cd "$scratch/build" && cpack -G DEB >/dev/null)
arch="$(dpkg --print-architecture)"
version="$(dpkg-deb -f "$(ls "$scratch"/build/brawlomatic_*_"$arch".deb | head -n 1)" Version 2>/dev/null || true)"
deb="$scratch/build/brawlomatic_${version}_$arch.deb"
sdl_deb="$scratch/build/brawlomatic-sdl_${version}_$arch.deb"
[ -n "$version" ] && [ -f "$deb" ] || { echo "FAIL: cpack made no brawlomatic_VERSION_$arch.deb" >&2; exit 1; }
[ -f "$sdl_deb" ] || { echo "FAIL: cpack made no brawlomatic-sdl_${version}_$arch.deb beside $deb" >&2; exit 1; }

failed=0
bad() { echo "FAIL: $*" >&2; failed=1; }
field() { dpkg-deb -f "$1" "$2"; }
# The game's dependencies, from the program by shlibdeps: the C and C++
# runtimes, terminfo, and zlib and nettle for share links, nothing of SDL, X
# or sound, not even the font.
depends="$(field "$deb" Depends)"
[ "$(field "$deb" Package)" = brawlomatic ] || bad "Package is $(field "$deb" Package)"
[[ "$depends" == *libc6* && "$depends" == *libstdc++6* && "$depends" == *libtinfo* ]] ||
  bad "brawlomatic's Depends is not computed from the program: $depends"
allowed='^(libc6|libgcc-s1|libstdc\+\+6|libtinfo6|zlib1g|libnettle8)( \(.*\))?$'
while read -r dependency; do
  [[ "$dependency" =~ $allowed ]] || bad "brawlomatic depends on $dependency (Depends: $depends)"
done < <(tr ',' '\n' <<<"$depends" | sed 's/^ *//')
[ "$(field "$deb" Recommends)" = "brawlomatic-sdl (= $version)" ] ||
  bad "brawlomatic does not recommend brawlomatic-sdl of its version: $(field "$deb" Recommends)"
# The modules' package: SDL2 and SDL2_ttf from shlibdeps, the window's VGA
# font, and the game that opens them.
sdl_depends="$(field "$sdl_deb" Depends)"
[ "$(field "$sdl_deb" Package)" = brawlomatic-sdl ] || bad "Package is $(field "$sdl_deb" Package)"
[[ "$sdl_depends" == *libsdl2-2.0* && "$sdl_depends" == *libsdl2-ttf* ]] ||
  bad "brawlomatic-sdl's Depends lacks the modules' libraries: $sdl_depends"
[[ "$sdl_depends" == *fonts-pc* ]] || bad "brawlomatic-sdl's Depends lacks fonts-pc: $sdl_depends"
[[ "$sdl_depends" == *"brawlomatic (= $version)"* ]] ||
  bad "brawlomatic-sdl does not depend on the game of its version: $sdl_depends"
for package in "$deb" "$sdl_deb"; do
  name="$(field "$package" Package)"
  [ "$(field "$package" Section)" = games ] || bad "$name: Section is $(field "$package" Section)"
  [ -n "$(field "$package" Homepage)" ] || bad "$name has no Homepage"
  [ "$(field "$package" Description | wc -l)" -gt 2 ] ||
    bad "$name: the description has no long part: $(field "$package" Description)"
done
[ "$(field "$deb" Description | head -n 1)" != "$(field "$sdl_deb" Description | head -n 1)" ] ||
  bad "both packages have the summary $(field "$deb" Description | head -n 1)"

contents="$(dpkg-deb -c "$deb" | awk '{print $6}')"
sdl_contents="$(dpkg-deb -c "$sdl_deb" | awk '{print $6}')"
multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)"
for file in ./usr/games/brawlomatic ./usr/share/brawlomatic/gameplay.dat \
  ./usr/share/man/man6/brawlomatic.6.gz ./usr/share/doc/brawlomatic/copyright \
  ./usr/share/doc/brawlomatic/changelog.gz ./usr/share/doc/brawlomatic/LICENSE \
  ./usr/share/doc/brawlomatic/README.md ./usr/share/applications/brawlomatic.desktop; do
  grep -qxF "$file" <<<"$contents" || bad "brawlomatic has no $file"
done
for size in 16 32 48 64 128 256; do
  grep -qxF "./usr/share/icons/hicolor/${size}x$size/apps/brawlomatic.png" <<<"$contents" ||
    bad "brawlomatic has no icon of $size px"
done
for file in "./usr/lib/$multiarch/brawlomatic/brawlomatic-sound.so" \
  "./usr/lib/$multiarch/brawlomatic/brawlomatic-window.so" \
  ./usr/share/doc/brawlomatic-sdl/copyright ./usr/share/doc/brawlomatic-sdl/changelog.gz; do
  grep -qxF "$file" <<<"$sdl_contents" || bad "brawlomatic-sdl has no $file"
  grep -qxF "$file" <<<"$contents" && bad "brawlomatic holds $file, which is brawlomatic-sdl's"
done

if command -v lintian >/dev/null; then
  for package in "$deb" "$sdl_deb"; do
    lintian_out="$(lintian "$package" 2>/dev/null || true)"
    if grep -qE '^(E|W):' <<<"$lintian_out"; then
      bad "lintian reports errors or warnings for $(basename "$package"):"$'\n'"$lintian_out"
    fi
    [ -z "$lintian_out" ] || echo "lintian says:"$'\n'"$lintian_out"
  done
else
  echo "lintian is not installed: the packages were not checked with it"
fi
[ "$failed" = 0 ] || exit 1

source "$src/tests/e2e/lib.sh" "$deb" "$src"
root="$work/root"
# A root of the test's own with an empty package database: dpkg installs the
# package's files there and checks that the two packages hold none in common
# (the libraries they depend on are not in that root).
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
install_package() {
  # (dpkg looks for ldconfig and start-stop-daemon, which a plain user's PATH lacks.)
  env PATH="$PATH:/usr/local/sbin:/usr/sbin:/sbin" \
    dpkg --root="$root" --force-depends --force-not-root --log=/dev/null -i "$1" >"$work/dpkg.log" 2>&1 ||
    fail "dpkg could not install $(basename "$1") into the test's root:"$'\n'"$(cat "$work/dpkg.log")"
}
install_package "$deb"
game="$root/usr/games/brawlomatic"
[ -x "$game" ] || fail "the installed package has no usr/games/brawlomatic"
grep -qx "Exec=/usr/games/brawlomatic --window" "$root/usr/share/applications/brawlomatic.desktop" ||
  fail "the desktop entry does not start /usr/games/brawlomatic: $(grep Exec "$root/usr/share/applications/brawlomatic.desktop")"
source "$src/tests/install/play_match.sh"
mkdir -p "$work/home"
game_env=("HOME=$work/home" "XDG_DATA_HOME=" "XDG_DATA_DIRS=$root/usr/share")
play_match "the game installed without brawlomatic-sdl"

# Without the modules: --window says in one line which package to install, status 2.
status=0
env "${game_env[@]}" SDL_VIDEODRIVER=offscreen timeout -s TERM 20 "$game" --window --mute \
  </dev/null >"$work/window.out" 2>"$work/window.err" || status=$?
[ "$status" = 2 ] || fail "--window without brawlomatic-sdl ended with $status, not 2: $(cat "$work/window.err")"
[ "$(wc -l <"$work/window.err")" = 1 ] && grep -q "install the package brawlomatic-sdl" "$work/window.err" ||
  fail "--window without brawlomatic-sdl did not say in one line which package to install:"$'\n'"$(cat "$work/window.err")"
# It names the folder the modules go in, as the package lays it out.
modules="$(realpath "$root")/usr/lib/$multiarch/brawlomatic/"
grep -qxF "brawlomatic: cannot load the window: no brawlomatic-window.so in $modules; install the package brawlomatic-sdl" \
  "$work/window.err" || fail "--window without brawlomatic-sdl did not name $modules: $(cat "$work/window.err")"
# And with sound asked for, the game plays silently and says so once, naming the package.
start_game
wait_for_text "Your computer speed is" 30
tm send-keys -t e2e 1
wait_for_text "Name:Random" 60
tm send-keys -t e2e Escape
[ "$(wait_for_exit 30)" = 0 ] || fail "Esc did not end the game without its sound module"
wait_for_text "[the shell's next prompt]"
# (The line is longer than the pane: read it joined.)
[ "$(tm capture-pane -p -J -t e2e | grep -c 'playing without sound: .*install the package brawlomatic-sdl$')" = 1 ] ||
  fail "the game without brawlomatic-sdl did not say once why it plays silently:"$'\n'"$(screen)"

install_package "$sdl_deb"
expect_modules_found "the game installed with brawlomatic-sdl"
echo "PASS"
