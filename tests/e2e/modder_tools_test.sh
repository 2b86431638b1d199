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
# The standings: the report's last section, and --csv=standings the same
# table as CSV, the same on any number of threads.
run --simulate 30 --seed 8 --data "$data"
[ "$(tail -n 24 <<<"$out" | head -n 1)" = " #  Fighter         Win share   95 % interval  Rating" ] ||
  fail "--simulate does not end with the standings: $(tail -n 25 <<<"$out")"
run --simulate 30 --seed 8 --data "$data" --csv=standings --jobs 1
standings="$out"
[ "$(wc -l <<<"$standings")" = 24 ] || fail "--csv=standings prints $(wc -l <<<"$standings") lines"
[ "$(awk -F, '{print NF}' <<<"$standings" | sort -u)" = 8 ] || fail "--csv=standings lines without 8 fields"
run --simulate 30 --seed 8 --data "$data" --csv=standings --jobs 8
[ "$out" = "$standings" ] || fail "--csv=standings on 8 threads differs from 1"
run --simulate 30 --seed 8 --data "$data" --csv=ranks
[ "$status" = 2 ] || fail "--csv=ranks exits with $status, not 2"

# --svg: the heat map as XML, one square a pairing whose wins are the CSV
# matrix's, in the standings' order, coloured by its share.
run --simulate 30 --seed 8 --data "$data" --csv --svg "$work/heat.svg"
[ "$status" = 0 ] || fail "--svg exits with $status: $err"
printf '%s\n' "$out" >"$work/matrix.csv"
printf '%s\n' "$standings" >"$work/standings.csv"
python3 - "$work/heat.svg" "$work/matrix.csv" "$work/standings.csv" <<'PY' || fail "the heat map does not follow the matrix"
import csv, sys, xml.etree.ElementTree as ET
ns = {"s": "http://www.w3.org/2000/svg"}
root = ET.parse(sys.argv[1]).getroot()
matrix = list(csv.reader(open(sys.argv[2], encoding="utf-8")))
names = matrix[0][1:]
ranked = [row[1] for row in list(csv.reader(open(sys.argv[3], encoding="utf-8")))[1:]]
cells = root.findall(".//s:rect[@class='cell']", ns)
assert len(cells) == 23 * 23, len(cells)
seen = set()
for cell in cells:
    r, c = int(cell.get("data-row")), int(cell.get("data-column"))
    seen.add((r, c))
    wins, matches = int(cell.get("data-wins")), int(cell.get("data-matches"))
    assert matches == 30
    assert f"{100 * wins / matches:.1f}" == matrix[r][c], (r, c, wins, matrix[r][c])
assert len(seen) == 23 * 23
# Rows drawn top to bottom in the standings' order.
ys = {}
for cell in cells:
    ys.setdefault(names[int(cell.get("data-row")) - 1], float(cell.get("y")))
assert sorted(ys, key=ys.get) == ranked, (sorted(ys, key=ys.get), ranked)
# Equal wins, equal colour; more wins, a lighter one.
def grey(fill):
    r, g, b = (int(fill[i:i + 2], 16) for i in (1, 3, 5))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b
by_wins = {}
for cell in cells:
    by_wins.setdefault(int(cell.get("data-wins")), set()).add(cell.get("fill"))
assert all(len(f) == 1 for f in by_wins.values()), by_wins
levels = [grey(next(iter(by_wins[w]))) for w in sorted(by_wins)]
assert levels == sorted(levels) and len(set(levels)) == len(levels), levels
PY
# The picture's file is checked first: never the fighter file, never a folder.
cp "$data" "$work/own.dat"
run --simulate 1 --seed 8 --data "$work/own.dat" --svg "$work/own.dat"
[ "$status" = 1 ] || fail "--svg over the data file exits with $status"
cmp -s "$data" "$work/own.dat" || fail "--svg wrote over the data file"
[[ "$err" == *"will not write over"* ]] || fail "--svg over the data file says: $err"
run --simulate 1 --seed 8 --data "$data" --svg "$work"
[ "$status" = 1 ] && [ -z "$out" ] || fail "--svg to a folder exits with $status and prints $out"
echo "PASS"
