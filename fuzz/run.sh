#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each one for a while:
#   bash fuzz/run.sh [seconds per target, default 60]
# Fails on a crash, a leak, a timeout (a unit over 20 s) or a slow unit (over
# 5 s). What the fuzzer found is left in <build>/findings: make each one a
# fixture in tests/fixtures with a test. The corpus grows in <build>/corpus
# from one run to the next.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
build="${BRAWL_FUZZ_BUILD_DIR:-$root/build-fuzz}"
bash "$root/scripts/setup.sh" fuzz
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBRAWL_FUZZ=ON -DBRAWL_TESTS=OFF >/dev/null
targets=(fighter_file match key_decoder command_line window_keys font recording recording_check cast_json check web_keys)
cmake --build "$build" -j 8 --target "${targets[@]/#/fuzz_}"

findings="$build/findings"
rm -rf "$findings"
for target in "${targets[@]}"; do mkdir -p "$build/corpus/$target"; done
mkdir -p "$findings"
# Seeds: every data file of the tests and the shipped one; for the match,
# pairs of shipped fighters with draws; for the key decoder, the command line
# and the window's keys, the tests' cases (see each target for its layout);
# for the font, the PC fonts of fonts-pc, whole and cut short; for the
# recording reader, a short recording.
cp "$root"/tests/fixtures/*.dat "$root/data/gameplay.dat" "$build/corpus/fighter_file/"
cp "$root"/tests/fixtures/*.dat "$root/data/gameplay.dat" "$build/corpus/check/"
# The page's keys: a cursor key and Alt+Enter (see fuzz/web_keys_fuzz.cpp).
printf '\000ArrowUp\000ArrowUp' >"$build/corpus/web_keys/up"
printf '\001Enter\000Enter' >"$build/corpus/web_keys/alt-enter"
for target in match key_decoder command_line window_keys recording; do
  cp "$root/fuzz/${target}_seeds"/* "$build/corpus/$target/"
done
# The recording's check starts from the reader's seeds; the cast's strings
# from the frames of the tests' screens (UTF-8 text with its escapes).
cp "$root/fuzz/recording_seeds"/* "$build/corpus/recording_check/"
printf '\033[H\033[2J\342\226\223 "quoted" \\ back\tslash\177' >"$build/corpus/cast_json/frame"
for font in /usr/share/fonts/pc/*.ttf; do
  [ -f "$font" ] || continue
  cp "$font" "$build/corpus/font/"
  head -c 23660 "$font" >"$build/corpus/font/cut-$(basename "$font")"
done

failed=0
for target in "${targets[@]}"; do
  echo "== fuzzing $target for ${seconds}s =="
  dict=()
  case $target in
    fighter_file | match | check) dict=(-dict="$root/fuzz/fighter_file.dict") ;;
    recording | recording_check) dict=(-dict="$root/fuzz/recording.dict") ;;
  esac
  # The PC fonts are some 70 KiB: a font unit may be twice that.
  max_len=()
  [ "$target" != font ] || max_len=(-max_len=131072)
  if ! "$build/fuzz_$target" -max_total_time="$seconds" -timeout=20 -report_slow_units=5 \
    -rss_limit_mb=2048 "${dict[@]}" "${max_len[@]}" -print_final_stats=1 \
    -artifact_prefix="$findings/$target-" "$build/corpus/$target" >"$findings/$target.log" 2>&1; then
    failed=1
  fi
  tail -n 15 "$findings/$target.log"
done
# A slow unit is reported, not fatal, to libFuzzer itself.
if compgen -G "$findings/*-slow-unit-*" >/dev/null; then
  echo "slow units: $(ls "$findings"/*-slow-unit-*)"
  failed=1
fi
if compgen -G "$findings/*-crash-*" >/dev/null || compgen -G "$findings/*-leak-*" >/dev/null ||
  compgen -G "$findings/*-timeout-*" >/dev/null || compgen -G "$findings/*-oom-*" >/dev/null; then
  echo "findings: $(ls "$findings" | grep -v '\.log$')"
  failed=1
fi
[ "$failed" = 0 ] || { echo "FUZZING FAILED: see $findings" >&2; exit 1; }
echo "fuzzing: no findings"
