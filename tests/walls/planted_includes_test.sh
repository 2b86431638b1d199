#!/usr/bin/env bash
# The walls of the table of parts, tried as a careless change would break them:
# each forbidden include below is planted, alone, in a scratch copy of the tree,
# and must be refused by the include rules (cmake/include_rules.cmake, which the
# build runs) and, where it is a compile, by the compiler with the part's own
# flags; a C++ folder the table does not name must stop the configure. The
# untouched copy must pass, so that a refusal means the planted line.
#   planted_includes_test.sh SOURCE_DIR BUILD_DIR CXX [EMXX]
set -euo pipefail
src="$1"
build="$2"
cxx="$3"
emxx="${4:-}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
tar -C "$src" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$scratch/" -xf -
mkdir -p "$scratch/out"
failures=0

rules() {
  cmake -DBRAWL_SOURCE_DIR="$scratch" -DBRAWL_PART_TABLE="$build/part_table.cmake" \
    -P "$scratch/cmake/include_rules.cmake" >"$scratch/out/rules.log" 2>&1
}

# The part's include folders, from the flags file the walls' tests use.
part_includes() {
  head -n 1 "$build/walls/$1.flags" | tr '|' '\n' | sed '/^$/d; s/^/-I/'
}

if ! rules; then
  echo "FAIL: the untouched tree breaks the include rules:"
  cat "$scratch/out/rules.log"
  exit 1
fi
echo "ok: the untouched tree keeps the include rules"

# plant FILE LINE EXPECTED: the rules must refuse FILE with a message matching EXPECTED.
plant() {
  local file="$1" line="$2" expected="$3"
  cp "$scratch/$file" "$scratch/out/saved"
  printf '%s\n' "$line" | cat - "$scratch/out/saved" >"$scratch/$file"
  if rules; then
    echo "FAIL: $file with $line keeps the include rules"
    failures=$((failures + 1))
  elif ! grep -qE "$expected" <(tr '\n' ' ' <"$scratch/out/rules.log" | tr -s ' '); then
    echo "FAIL: $file with $line: refused, but not as expected ($expected):"
    cat "$scratch/out/rules.log"
    failures=$((failures + 1))
  else
    echo "ok: $file with $line is refused"
  fi
}
revert() { cp "$scratch/out/saved" "$scratch/$1"; }

# compile_fails PART FILE HEADER [COMPILER]: FILE, compiled alone with PART's
# include folders, must fail because HEADER is out of sight.
compile_fails() {
  local part="$1" file="$2" header="$3" compiler="${4:-$cxx}"
  mapfile -t includes < <(part_includes "$part")
  if "$compiler" -std=c++20 -fsyntax-only -fexceptions -x c++ "${includes[@]}" "$scratch/$file" \
      >"$scratch/out/compile.log" 2>&1; then
    echo "FAIL: $file compiles in part $part with $header"
    failures=$((failures + 1))
  elif ! grep -qE "${header//./\\.}['’]?(: No such file| file not found)" "$scratch/out/compile.log"; then
    echo "FAIL: $file failed in part $part, but not on $header:"
    cat "$scratch/out/compile.log"
    failures=$((failures + 1))
  else
    echo "ok: $file does not compile in part $part ($header out of sight, $(basename "$compiler"))"
  fi
}

# A quoted "../" path is looked for from the including file's own folder first.
plant core/game.cpp '#include "../app/command_line.h"' 'core/game\.cpp:1: "\.\./app/command_line\.h"'
revert core/game.cpp
plant screens/selection_screen.cpp '#include "../platform/system/waiting_keys.h"' \
  'screens/selection_screen\.cpp:1: "\.\./platform/system/waiting_keys\.h"'
revert screens/selection_screen.cpp
# System headers are found by every part: only the table says who may use them.
plant match/score_display.cpp '#include <term.h>' 'match/score_display\.cpp:1: <term\.h> is a header of tinfo'
revert match/score_display.cpp
plant finishers/finisher_dispatch.cpp '#include <SDL2/SDL.h>' \
  'finishers/finisher_dispatch\.cpp:1: <SDL2/SDL\.h> is a header of sdl2'
revert finishers/finisher_dispatch.cpp
plant platform/terminal/terminal.cpp '#include <SDL2/SDL.h>' \
  'platform/terminal/terminal\.cpp:1: <SDL2/SDL\.h> is a header of sdl2, .* not terminal'
revert platform/terminal/terminal.cpp
plant core/game.cpp '#include <emscripten.h>' 'core/game\.cpp:1: <emscripten\.h> is a header of emscripten, .*only web use'
revert core/game.cpp
# A header that no file of its own part includes: refused by the rules, and by
# the compiler when it is compiled alone in its part.
plant console/pc_scan_codes.h '#include "platform/system/waiting_keys.h"' \
  'console/pc_scan_codes\.h:1: "platform/system/waiting_keys\.h" \(part system\): part console sees only'
compile_fails console console/pc_scan_codes.h platform/system/waiting_keys.h
revert console/pc_scan_codes.h
# A production file including a test's header, even inside an #ifdef.
plant app/entry/main.cpp $'#ifdef BRAWL_TEST_HOOK\n#include "tests/e2e/endless_ties.cpp"\n#endif' \
  'app/entry/main\.cpp:2: "tests/e2e/endless_ties\.cpp" \(tests/ is not the program'
revert app/entry/main.cpp
plant app/session_plan.cpp '#include "support/test_console.h"' 'app/session_plan\.cpp:1: "support/test_console\.h"'
revert app/session_plan.cpp
# The web page's front end and the game above it: refused by the rules and by
# the page's compiler.
plant platform/web/web_keys.cpp '#include "core/game.h"' \
  'platform/web/web_keys\.cpp:1: "core/game\.h" \(part core\): part web sees only'
compile_fails web platform/web/web_keys.cpp core/game.h "${emxx:-$cxx}"
revert platform/web/web_keys.cpp

# Two units that include each other: the expanded capabilities' file including
# the frame composer's header, which includes theirs.
plant platform/terminal/expanded_capabilities.cpp '#include "platform/terminal/terminal_frame.h"' \
  'a circle of includes between units: .*platform/terminal/expanded_capabilities -> platform/terminal/terminal_frame'
revert platform/terminal/expanded_capabilities.cpp

# A C++ folder that the table does not name stops the configure.
for folder in platform/fake app/extra; do
  mkdir -p "$scratch/$folder"
  echo '#error planted: this file must never build' >"$scratch/$folder/planted.cpp"
  if cmake -S "$scratch" -B "$scratch/build-planted" >"$scratch/out/configure.log" 2>&1; then
    echo "FAIL: the configure accepts $folder/, which the table does not name"
    failures=$((failures + 1))
  elif ! tr '\n' ' ' <"$scratch/out/configure.log" | tr -s ' ' |
      grep -qE "$folder/ holds C\+\+ files, but no part in the table of parts \(cmake/parts\.cmake\)"; then
    echo "FAIL: the configure stopped on $folder/, but did not name the table:"
    cat "$scratch/out/configure.log"
    failures=$((failures + 1))
  else
    echo "ok: $folder/ stops the configure, which names the table"
  fi
  rm -rf "${scratch:?}/$folder" "$scratch/build-planted"
done

if [ "$failures" -gt 0 ]; then
  echo "$failures planted includes got through"
  exit 1
fi
