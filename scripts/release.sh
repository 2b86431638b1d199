#!/usr/bin/env bash
# Makes the release files of the last commit, the same bytes on every run:
#   release.sh [OUT]     into OUT (build-dist/ by default):
#     brawlomatic-VERSION.tar.gz       the source, from git (git archive)
#     brawlomatic-web-VERSION.tar.gz   the web page's site (scripts/web.sh)
#     brawlomatic_VERSION_ARCH.deb     the game for the terminal
#     brawlomatic-sdl_VERSION_ARCH.deb its sound and window
#     SHA256SUMS                       their checksums, for sha256sum -c
# Everything is built from the source tarball itself, unpacked in a folder of
# the run's own under OUT (removed at the end, whatever happens), so the
# packages and the site are of the commit, whatever the work tree holds. Only
# the files above are replaced in OUT: whatever else it holds stays.
# Times come from the commit (SOURCE_DATE_EPOCH), the packages are built with
# Debian's hardening flags (as the README's recipe says), and the paths of the
# build are mapped away, so two runs, in any folder, give the same files.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-$root/build-dist}")"
bash "$root/scripts/setup.sh" release

git -C "$root" rev-parse --verify -q HEAD >/dev/null ||
  { echo "release.sh: $root is not a git checkout with a commit" >&2; exit 1; }
[ -z "$(git -C "$root" status --porcelain --untracked-files=no)" ] ||
  echo "release.sh: the work tree has changes that are not committed; the release is of the last commit" >&2
SOURCE_DATE_EPOCH="$(git -C "$root" log -1 --format=%ct)"
export SOURCE_DATE_EPOCH
version="$(git -C "$root" show HEAD:CMakeLists.txt |
  sed -n 's/^project(brawlomatic VERSION \([0-9][0-9.]*\).*/\1/p')"
[ -n "$version" ] || { echo "release.sh: no version in CMakeLists.txt's project()" >&2; exit 1; }
name="brawlomatic-$version"
jobs="$(nproc)"
[ "$jobs" -gt 6 ] && jobs=6

arch="$(dpkg --print-architecture)"
files=("$name.tar.gz" "brawlomatic-web-$version.tar.gz" "brawlomatic-sdl_${version}_$arch.deb"
  "brawlomatic_${version}_$arch.deb")
# Only the files this script makes are replaced: whatever else OUT holds stays.
mkdir -p "$out"
rm -f -- "${files[@]/#/$out/}" "$out/SHA256SUMS"
work="$(mktemp -d "$out/.release-work.XXXXXX")"
trap 'rm -rf -- "$work"' EXIT
echo "Making the release files of $name ($(git -C "$root" rev-parse --short HEAD)) in $out" >&2

# The source: git's own archive, its times those of the commit.
git -C "$root" archive --format=tar --prefix="$name/" HEAD | gzip -9 -n >"$out/$name.tar.gz"
tar -xzf "$out/$name.tar.gz" -C "$work"
src="$work/$name"

# The Debian packages, with Debian's hardening flags; dpkg-buildflags maps the
# source folder (the current one) to "." so that no path of this run is kept.
(
  cd "$src"
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS) -ffile-prefix-map=$work=."
  LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
  export CXXFLAGS LDFLAGS
  cmake -S "$src" -B "$work/build-deb" -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_BUILD_TYPE=Release -DBRAWL_TESTS=OFF >/dev/null
  cmake --build "$work/build-deb" -j "$jobs" >/dev/null
  cd "$work/build-deb"
  cpack -G DEB >/dev/null
)
cp "$work/build-deb/"brawlomatic*_"$version"_*.deb "$out/"

# The web page's site, as a tarball whose entries carry the commit's time and
# no owner of this machine.
BRAWL_WEB_DIR="$work/build-web" bash "$src/scripts/web.sh" >&2
mv "$work/build-web/site" "$work/brawlomatic-web-$version"
tar --format=gnu --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
  --mode='u+rwX,go=rX' -C "$work" -cf - "brawlomatic-web-$version" |
  gzip -9 -n >"$out/brawlomatic-web-$version.tar.gz"

(cd "$out" && sha256sum -- "${files[@]}" >SHA256SUMS)
echo "The release files, and their SHA256SUMS, are in $out:" >&2
(cd "$out" && ls -l -- "${files[@]}" SHA256SUMS) >&2
