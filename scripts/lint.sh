#!/usr/bin/env bash
# Checks the code's form: clang-format (the root's .clang-format) on every C++
# file in the tree, the include rules of the table of parts (cmake/parts.cmake),
# and clang-tidy (the root's .clang-tidy) on the game, the platform and the
# rooms above them, failing on any finding.
#   lint.sh           check
#   lint.sh --fix     reformat the files in place instead of checking the format
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BRAWL_LINT_BUILD_DIR:-$root/build-lint}"
bash "$root/scripts/setup.sh" lint
cd "$root"

# The tree's C++ files: git's list in a checkout; in a tree without git (a
# source tarball, or a checkout git refuses to read) every file outside the
# build folders.
list_sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files "$@"
  else
    local names=() pattern
    for pattern in "$@"; do names+=(${names[@]:+-o} -name "$pattern"); done
    find . \( -path './build*' -o -path './.git' \) -prune -o -type f \( "${names[@]}" \) -print |
      sed 's|^\./||' | LC_ALL=C sort
  fi
}
mapfile -t files < <(list_sources '*.cpp' '*.h' | grep -v '^tests/compile_fail/')
# A list that came back empty would check nothing.
[ ${#files[@]} -gt 0 ] || { echo "lint.sh: no C++ files found to check in $root" >&2; exit 1; }
if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi

echo "== clang-format =="
clang-format --dry-run --Werror "${files[@]}"

CXX=clang++ cmake -S "$root" -B "$build" -DBRAWL_TESTS=OFF >/dev/null

# The include rules of the table of parts (cmake/parts.cmake), which the build
# checks too: no "..", system headers only where the table allows them, no
# production file including anything outside the parts it sees.
echo "== include rules =="
cmake -DBRAWL_SOURCE_DIR="$root" -DBRAWL_PART_TABLE="$build/part_table.cmake" \
  -P "$root/cmake/include_rules.cmake"
echo "include rules: kept"

echo "== clang-tidy =="
mapfile -t sources < <(list_sources '*.cpp' | grep -E '^(app|recording|modding|core|screens|match|finishers|console|stage|platform)/')
run-clang-tidy -p "$build" -j "$(nproc)" -quiet "${sources[@]/#/$root/}" \
  > "$build/clang-tidy.log" 2>&1 || {
  grep -E "(warning|error):" "$build/clang-tidy.log" | sort -u
  echo "clang-tidy found problems (whole log: $build/clang-tidy.log)" >&2
  exit 1
}
echo "clang-tidy: no findings in ${#sources[@]} files"
