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
cmake --build "$build" -j 8 --target fuzz_fighter_file fuzz_match fuzz_recording

findings="$build/findings"
rm -rf "$findings"
mkdir -p "$findings" "$build/corpus/fighter_file" "$build/corpus/match" "$build/corpus/recording"
# Seeds: every data file of the tests and the shipped one; for the match,
# pairs of shipped fighters with draws (see match_fuzz.cpp for the layout).
cp "$root"/tests/fixtures/*.dat "$root/data/gameplay.dat" "$build/corpus/fighter_file/"
cp "$root"/fuzz/match_seeds/* "$build/corpus/match/"
# For the recording reader: a short recording, and the tokens of its lines.
cp "$root"/fuzz/recording_seeds/* "$build/corpus/recording/"

failed=0
for target in fighter_file match recording; do
  dict="$root/fuzz/fighter_file.dict"
  [ "$target" = recording ] && dict="$root/fuzz/recording.dict"
  echo "== fuzzing $target for ${seconds}s =="
  if ! "$build/fuzz_$target" -max_total_time="$seconds" -timeout=20 -report_slow_units=5 \
    -rss_limit_mb=2048 -dict="$dict" -print_final_stats=1 \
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
