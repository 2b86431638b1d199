# `cmake --install` as a new user runs it: a build configured for a prefix of
# its own (of the program's target alone), installed there, and the installed
# game played from another folder.
# It finds the shipped fighters in the data folder compiled in from the prefix,
# with nothing in the current folder and nothing in the XDG data folders.
#   bash install_test.sh <source-dir> <scratch-dir> [cmake options...]
set -euo pipefail
src="$(realpath "$1")"
scratch="$2"
shift 2
prefix="$scratch/prefix"
rm -rf "$prefix"
mkdir -p "$scratch"
cmake -S "$src" -B "$scratch/build" -DCMAKE_INSTALL_PREFIX="$prefix" -DBRAWL_TESTS=OFF "$@" >/dev/null
# The program alone, as scripts/play.sh builds it: whatever builds the program
# makes every file the install copies.
cmake --build "$scratch/build" --target brawlomatic -j 4 >/dev/null
cmake --install "$scratch/build" >/dev/null

for file in bin/brawlomatic lib/brawlomatic/brawlomatic-sound.so lib/brawlomatic/brawlomatic-window.so share/brawlomatic/gameplay.dat share/man/man6/brawlomatic.6.gz \
  share/doc/brawlomatic/README.md share/doc/brawlomatic/LICENSE \
  share/doc/brawlomatic/copyright share/doc/brawlomatic/changelog.gz \
  share/applications/brawlomatic.desktop share/icons/hicolor/64x64/apps/brawlomatic.png; do
  [ -f "$prefix/$file" ] || { echo "FAIL: the install has no $file" >&2; exit 1; }
done
# The desktop entry starts the program by its installed path, and its icon
# comes at every size a desktop asks for.
grep -qxF "Exec=$prefix/bin/brawlomatic --window" "$prefix/share/applications/brawlomatic.desktop" ||
  { echo "FAIL: the desktop entry does not start $prefix/bin/brawlomatic" >&2; exit 1; }
for size in 16 32 48 128 256; do
  [ -f "$prefix/share/icons/hicolor/${size}x$size/apps/brawlomatic.png" ] ||
    { echo "FAIL: the install has no icon of $size px" >&2; exit 1; }
done
cmp -s "$src/data/gameplay.dat" "$prefix/share/brawlomatic/gameplay.dat" ||
  { echo "FAIL: the installed gameplay.dat is not the shipped one" >&2; exit 1; }

# A Debian package is made only from a tree configured for /usr: this one
# would put the program outside /usr/games and look for its fighters elsewhere.
if (cd "$scratch/build" && cpack -G DEB) >"$scratch/cpack.log" 2>&1; then
  echo "FAIL: cpack made a Debian package from a tree configured for $prefix" >&2
  exit 1
fi
grep -q "installs into /usr" "$scratch/cpack.log" ||
  { echo "FAIL: cpack refused without saying why: $(cat "$scratch/cpack.log")" >&2; exit 1; }
ls "$scratch"/build/brawlomatic_*.deb >/dev/null 2>&1 &&
  { echo "FAIL: a refused cpack left a package behind" >&2; exit 1; }

source "$src/tests/e2e/lib.sh" "$prefix/bin/brawlomatic" "$src"
source "$src/tests/install/play_match.sh"
mkdir -p "$work/home" "$work/no-data"
game_env=("HOME=$work/home" "XDG_DATA_HOME=" "XDG_DATA_DIRS=$work/no-data")
play_match "the installed game"
expect_modules_found "the installed game"

# The modders' tools of the installed game find the same file, with no terminal.
tools() { (cd "$work/no-data" && env "${game_env[@]}" "$game" "$@" </dev/null); }
installed="$prefix/share/brawlomatic/gameplay.dat"
[ "$(tools --check)" = "$installed: 25 records read, 0 errors, 0 warnings" ] ||
  fail "--check of the installed game: $(tools --check 2>&1)"
[ "$(tools --list | wc -l)" = 29 ] || fail "--list of the installed game: $(tools --list 2>&1)"
[[ "$(tools --simulate 5 --seed 1 | head -n 1)" == "2645 matches: 5 for each of the 529 pairings"* ]] ||
  fail "--simulate of the installed game: $(tools --simulate 5 --seed 1 2>&1 | head -n 3)"

# The installed help names the installed data folder.
"$game" --help | grep -qF "$prefix/share/brawlomatic" || fail "--help does not name $prefix/share/brawlomatic"
echo "PASS"
