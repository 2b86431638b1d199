# The release files as scripts/release.sh makes them, twice, in two folders of
# their own: the source tarball, the web page's site as a tarball and both
# Debian packages, with SHA256SUMS beside them that hold for the files, and
# the same checksums from both runs (the same bytes, whatever the folder);
# a folder that holds other files keeps them, and no work folder is left.
#   bash release_test.sh <source-dir> <scratch-dir>
# Exits 77 (skipped) where git, Emscripten or dpkg-dev is missing, or the
# source is not a git checkout.
set -euo pipefail
src="$(realpath "$1")"
scratch="$(realpath -m "$2")"
for tool in git em++ dpkg-deb dpkg-shlibdeps gzip sha256sum; do
  command -v "$tool" >/dev/null || { echo "SKIP: the release test needs $tool (git, emscripten, dpkg-dev)"; exit 77; }
done
git -C "$src" rev-parse --verify -q HEAD >/dev/null 2>&1 ||
  { echo "SKIP: $src is not a git checkout with a commit"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

version="$(git -C "$src" show HEAD:CMakeLists.txt | sed -n 's/^project(brawlomatic VERSION \([0-9.]*\).*/\1/p')"
arch="$(dpkg --print-architecture)"
expected="SHA256SUMS brawlomatic-$version.tar.gz brawlomatic-sdl_${version}_$arch.deb brawlomatic-web-$version.tar.gz brawlomatic_${version}_$arch.deb"
rm -rf "$scratch"
# The second run goes into a folder that already holds a file of its owner's
# and an old SHA256SUMS: the file stays, the checksums are made anew.
mkdir -p "$scratch/second-run"
echo "notes of the one who releases" >"$scratch/second-run/NOTES"
echo "0000  brawlomatic-0.9.tar.gz" >"$scratch/second-run/SHA256SUMS"
for run in first second-run; do
  bash "$src/scripts/release.sh" "$scratch/$run" >"$scratch.$run.log" 2>&1 ||
    fail "release.sh ($run) failed:"$'\n'"$(tail -n 30 "$scratch.$run.log")"
  made="$expected"
  [ "$run" = first ] || made="$made NOTES"
  [ "$(cd "$scratch/$run" && LC_ALL=C ls -A | tr '\n' ' ' | sed 's/ $//')" = "$(tr ' ' '\n' <<<"$made" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')" ] ||
    fail "release.sh ($run) left $(ls -A "$scratch/$run" | tr '\n' ' '), not $made"
  (cd "$scratch/$run" && sha256sum --quiet -c SHA256SUMS) || fail "the $run run's SHA256SUMS do not hold for its files"
  [ "$(wc -l <"$scratch/$run/SHA256SUMS")" = 4 ] || fail "SHA256SUMS of the $run run does not list the four files"
done
[ "$(cat "$scratch/second-run/NOTES")" = "notes of the one who releases" ] ||
  fail "release.sh changed a file of OUT that is not its own"
diff "$scratch/first/SHA256SUMS" "$scratch/second-run/SHA256SUMS" >&2 ||
  fail "two runs of release.sh made different files"

# What the files hold: the source of the commit under brawlomatic-VERSION/,
# the site under brawlomatic-web-VERSION/, the packages of that version.
release="$scratch/first"
listing="$(tar -tzf "$release/brawlomatic-$version.tar.gz")"
for file in CMakeLists.txt README.md scripts/play.sh data/gameplay.dat; do
  grep -qxF "brawlomatic-$version/$file" <<<"$listing" || fail "the source tarball has no brawlomatic-$version/$file"
done
[ "$(tar -xzOf "$release/brawlomatic-$version.tar.gz" "brawlomatic-$version/data/gameplay.dat" | sha256sum)" = \
  "$(git -C "$src" show HEAD:data/gameplay.dat | sha256sum)" ] || fail "the source tarball's gameplay.dat is not the commit's"
site="$(tar -tzf "$release/brawlomatic-web-$version.tar.gz")"
for file in index.html page.js brawlomatic.js brawlomatic.wasm vga-glyphs.bin gameplay.dat; do
  grep -qxF "brawlomatic-web-$version/$file" <<<"$site" || fail "the site's tarball has no $file"
done
for package in brawlomatic brawlomatic-sdl; do
  deb="$release/${package}_${version}_$arch.deb"
  [ "$(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Version)" = "$package $version" ] ||
    fail "$deb is $(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Version)"
done
rm -rf "$scratch" "$scratch".*.log
echo "PASS"
