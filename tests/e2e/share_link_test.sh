# Share links as a player meets them: --link of a recording played in a real
# terminal prints its fragment; that link, given to --replay whole or as its
# fragment, makes the same cast as the recording file and replays the same
# session in the terminal; a modder's fighters travel in the link; a damaged
# link is refused with its reason before the terminal is touched.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

closing="Don't take offense - It's only a game"
wins_sum() {
  local line
  line="$(row 3)"
  [[ "$line" =~ Wins:\ *([0-9]+).*Wins:\ *([0-9]+) ]] || return 1
  echo $((BASH_REMATCH[1] + BASH_REMATCH[2]))
}
wins_are() { [ "$(wins_sum 2>/dev/null)" = "$1" ]; }

# Records a session of one match with the fighters FILE into REC.
record_match() {
  start_game --data "$1" --mute --speed 1 --record "$2"
  wait_until "the selection screen" 120 wins_are 0
  tm send-keys -t e2e Enter
  wait_until "the match to end" 120 wins_are 1
  sleep 1.5
  tm send-keys -t e2e Escape
  [ "$(wait_for_exit 60)" = 0 ] || fail "Esc did not end the recorded session"
}

record_match "$data" "$work/session.rec"
link="$("$game" --link "$work/session.rec")" || fail "--link refused the recording"
[[ "$link" =~ ^#replay=[A-Za-z0-9_-]+$ ]] || fail "--link printed: $link"
[ "${#link}" -lt 600 ] || fail "a link of one match with the shipped fighters has ${#link} characters"
[ "$("$game" --link "$work/session.rec")" = "$link" ] || fail "--link of the same file changed"

# --- The same cast from the link, whole or its fragment, as from the file;
# the shipped fighters it names are found with no gameplay.dat beside it.
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && "$game" --replay "$work/session.rec" --cast "$work/file.cast" </dev/null) ||
  fail "no cast of the recording"
for given in "https://example.org/brawlomatic/index.html$link" "$link"; do
  rm -f "$work/link.cast"
  (cd "$work/elsewhere" && "$game" --replay "$given" --cast "$work/link.cast" </dev/null \
    >"$work/link.out" 2>&1) || fail "--replay refused the link: $(cat "$work/link.out")"
  cmp -s "$work/file.cast" "$work/link.cast" || fail "the link's cast differs from the file's"
done
[ "$(wc -l <"$work/link.cast")" -gt 50 ] || fail "the link's cast holds few frames"

# --- The link replays in the terminal, to the closing line.
start_game --mute --replay "$link"
wait_until "the replay's match to end" 120 wins_are 1
[ "$(wait_for_exit 60)" = 0 ] || fail "the link's replay did not end by itself"
expect_terminal_restored
wait_for_row 1 "$closing" "the closing line after the link's replay" 10

# --- A modder's fighters go in the link and replay with the file gone.
# The shipped fighters with a quote of the modder's own.
sed 's/I missed a step!/Two left feet!/' "$data" >"$work/mine.dat"
cmp -s "$data" "$work/mine.dat" && fail "the modded fighter file is the shipped one"
record_match "$work/mine.dat" "$work/mine.rec"
mine="$("$game" --link "$work/mine.rec")" || fail "--link refused the modded recording"
[ "${#mine}" -gt $((${#link} + 500)) ] || fail "the modder's fighters are not in the link"
"$game" --replay "$work/mine.rec" --cast "$work/mine-file.cast" </dev/null || fail "no cast of mine.rec"
rm "$work/mine.dat" "$work/mine.rec"
"$game" --replay "$mine" --cast "$work/mine-link.cast" </dev/null || fail "the modded link did not replay"
cmp -s "$work/mine-file.cast" "$work/mine-link.cast" || fail "the modded link's cast differs"
fighters="$("$game" --link "$data")" || fail "--link refused a fighter file"
[[ "$fighters" =~ ^#fighters=[A-Za-z0-9_-]+$ ]] || fail "--link of a fighter file printed: $fighters"
"$game" --link "$src/tests/fixtures/bad_damage.dat" >/dev/null 2>"$work/bad.err" &&
  fail "--link made a link of a fighter file the game refuses"
grep -q "the game refuses this fighter file" "$work/bad.err" || fail "--link said: $(cat "$work/bad.err")"

# --- A damaged link: its reason, before the terminal is touched, status 1.
cut="${link:0:$((${#link} - 30))}"
changed="${link:0:40}$([ "${link:40:1}" = A ] && echo B || echo A)${link:41}"
for bad in "$cut" "$changed"; do
  status=0
  "$game" --replay "$bad" </dev/null >"$work/bad.out" 2>"$work/bad.err" || status=$?
  [ "$status" = 1 ] || fail "a damaged link gave status $status: $(cat "$work/bad.err")"
  grep -qE "^brawlomatic: the link(:[0-9]+)?: (cut short|damaged)" "$work/bad.err" ||
    fail "a damaged link was told as: $(cat "$work/bad.err")"
done
start_game --mute --replay "$cut"
[ "$(wait_for_exit 30)" = 1 ] || fail "a cut link was not refused in the terminal"
wait_for_text "brawlomatic: the link:" 10
expect_terminal_restored
echo "share links: all checks passed"
