# The tools for people who edit the fighters, as they run them: in a pipe,
# with no terminal, on the file the game would use. --list prints the roster,
# --simulate the same table on every run with the same seed, --csv the matrix.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# run <args...>: the game without a terminal, in the folder $here; sets out,
# err and status.
here="$work"
run() {
  status=0
  (cd "$here" && "$game" "$@" </dev/null >"$work/out" 2>"$work/err") || status=$?
  out="$(cat "$work/out")"
  err="$(cat "$work/err")"
}

# --list on gameplay.dat in the current folder, as the game would find it.
mkdir -p "$work/fighters"
cp "$data" "$work/fighters/gameplay.dat"
here="$work/fighters"
run --list
[ "$status" = 0 ] || fail "--list exits with $status: $err"
[ "$(wc -l <<<"$out")" = 29 ] ||
  fail "--list prints $(wc -l <<<"$out") lines, not a heading, 23 fighters, Random, De-Superman and a note"
[[ "$(sed -n 25p <<<"$out")" == " -  Random "* && "$(sed -n 26p <<<"$out")" == " -  De-Superman "* ]] ||
  fail "--list does not show Random and De-Superman unnumbered: $out"
[[ "$(sed -n 8p <<<"$out")" == " 7  Zed "*"7 light grey"*"-ZZ-"* ]] || fail "--list row 7: $(sed -n 8p <<<"$out")"
[ -z "$err" ] || fail "--list writes to standard error: $err"

# --simulate: the same output for the same seed, another for another seed.
run --simulate 30 --seed 8
[ "$status" = 0 ] || fail "--simulate exits with $status: $err"
first="$out"
[[ "$first" == "15870 matches: 30 for each of the 529 pairings of 23 fighters"* ]] ||
  fail "--simulate begins: $(head -n 1 <<<"$first")"
for part in "Win rate against the other fighters" "Exchanges per match:" "Most one-sided pairings" "Win matrix"; do
  grep -qF -- "$part" <<<"$first" || fail "--simulate prints no \"$part\""
done
run --seed=8 --simulate=30
[ "$out" = "$first" ] || fail "the same seed gave another table"
run --simulate 30 --seed 9
[ "$out" != "$first" ] || fail "another seed gave the same table"
# The pairings on one thread, on two, on eight, on every processor: one table.
for jobs in 1 2 8; do
  run --simulate 30 --seed 8 --jobs "$jobs"
  [ "$out" = "$first" ] || fail "--jobs $jobs gave another table than every processor"
done
# Without a seed it chooses one and says which, so the table can be had again.
run --simulate 30
seed="$(sed -n 's/^Seed: \([0-9]*\) .*/\1/p' <<<"$out")"
[ -n "$seed" ] || fail "--simulate without --seed names no seed"
again="$out"
run --simulate 30 --seed "$seed"
[ "$out" = "$again" ] || fail "--seed $seed did not give the same table again"

# --csv: the matrix alone, 23 fighters plus the heading, 24 fields a line.
run --simulate 30 --seed 8 --csv
[ "$status" = 0 ] || fail "--csv exits with $status: $err"
[ "$(wc -l <<<"$out")" = 24 ] || fail "--csv prints $(wc -l <<<"$out") lines"
[ "$(awk -F, '{print NF}' <<<"$out" | sort -u)" = 24 ] || fail "--csv lines without 24 fields"

# --check: the file the game would use, or the one named; exit 0 with no
# errors, 1 with errors, 2 for usage.
run --check
[ "$status" = 0 ] || fail "--check of the shipped file exits with $status: $out"
[ "$out" = "gameplay.dat: 25 records read, 0 errors, 0 warnings" ] || fail "--check of the shipped file: $out"
sed 's/^"Zed",33,35,10,/"Zed",33,35,0,/; s/^"Pob",69,0,8,\(.*\),6,"oOOo"$/"Pob",69,0,8,\1,0,"oOOo"/' \
  "$data" >"$work/broken.dat"
run --check "$work/broken.dat"
[ "$status" = 1 ] || fail "--check of a file with an error exits with $status"
[ "$(head -n 1 <<<"$out")" = "$work/broken.dat:8:13: error: damage of \"Zed\": 0 must be greater than 0; a match would never end" ] ||
  fail "--check names the error: $out"
[ "$(sed -n 2p <<<"$out")" = "$work/broken.dat:16:64: warning: colour of \"Pob\" is 0, black, which cannot be seen on the black screen" ] ||
  fail "--check names the warning: $out"
[ "$(tail -n 1 <<<"$out")" = "$work/broken.dat: 25 records read, 1 error, 1 warning" ] || fail "--check summary: $out"
run --check "$work/broken.dat" "$work/other.dat"
[ "$status" = 2 ] || fail "--check of two files exits with $status, not 2"

# A data file that stops the game stops the tools with its message and status 1.
here="$work"
run --list --data "$work/no-such.dat"
[ "$status" = 1 ] || fail "--list of a missing file exits with $status"
[[ "$err" == "brawlomatic: "*"no-such.dat"* ]] || fail "--list of a missing file says: $err"
printf '"Random",0,0,0,"?","??","???",7,"????"\n' >"$work/short.dat"
run --simulate 1 --data "$work/short.dat"
[ "$status" = 1 ] || fail "--simulate without the roster's records exits with $status"
[[ "$err" == *"no record named \"Tango Ace\""* ]] || fail "--simulate without records says: $err"
echo "PASS"
