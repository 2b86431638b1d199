# Recordings and casts as a player meets them: a session recorded in a real
# terminal (the speed screen, a fighter chosen, two matches, the help screen,
# Esc) replays in the terminal to the same end; the cast made from the
# recording without a terminal holds exactly the frames the terminal was sent
# while it was played, in order; Esc ends a replay; Ctrl+C keeps what was
# recorded; a damaged recording is refused at its line before the terminal is
# touched; asciinema reads the cast.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

closing="Don't take offense - It's only a game"
help_row="$(printf '%s' '╔═════════════════════════════╗')"

wins_sum() {
  local line
  line="$(row 3)"
  [[ "$line" =~ Wins:\ *([0-9]+).*Wins:\ *([0-9]+) ]] || return 1
  echo $((BASH_REMATCH[1] + BASH_REMATCH[2]))
}
wins_are() { [ "$(wins_sum 2>/dev/null)" = "$1" ]; }

# The cast's frames without their times.
frames_of() { tail -n +2 "$1" | sed 's/^\[[0-9.]*, //'; }

# A replay hands each key out at the poll that took it, at once: the time the
# player took within that poll is not kept. So the player here rests on each
# screen the replay is watched for, long enough for idle polls of a second.
rest() { sleep 2.5; }

# --- Record a session, with a cast of it made as it is played.
start_game --data "$data" --mute --record "$work/session.rec" --cast "$work/live.cast" \
  --results "$work/live.csv"
wait_for_text "Your computer speed is" 30
tm send-keys -t e2e 1
wait_until "the selection screen" 120 wins_are 0
tm send-keys -t e2e Up
sleep 0.3
tm send-keys -t e2e Enter
wait_until "the first match to end" 120 wins_are 1
rest
tm send-keys -t e2e Left
sleep 0.3
tm send-keys -t e2e Enter
wait_until "the second match to end" 120 wins_are 2
rest
tm send-keys -t e2e F1
wait_for_text "$help_row" 30
rest
tm send-keys -t e2e Escape
wait_until "the selection screen after the help" 30 wins_are 2
rest
recorded_selection="$(screen)"
tm send-keys -t e2e Escape
[ "$(wait_for_exit 60)" = 0 ] || fail "Esc did not end the recorded session"
wait_for_row 1 "$closing" "the closing line after recording" 10
head -n 1 "$work/session.rec" | grep -qx "brawlomatic recording 1" || fail "the recording's first line"
[ "$(grep -c '^key ' "$work/session.rec")" -ge 7 ] || fail "the keys are not all recorded"

# --- --check takes the recording.
"$game" --check "$work/session.rec" >"$work/check.out" || fail "--check refused the recording: $(cat "$work/check.out")"
grep -q "it replays" "$work/check.out" || fail "--check said: $(cat "$work/check.out")"

# --- The cast made at once from the recording, with no terminal: the same
# frames as were sent to the terminal while the session was played.
"$game" --replay "$work/session.rec" --cast "$work/replay.cast" --results "$work/replay.csv" \
  </dev/null >"$work/cast.out" 2>&1 ||
  fail "the headless cast failed: $(cat "$work/cast.out")"
[ ! -s "$work/cast.out" ] || fail "the headless cast wrote: $(cat "$work/cast.out")"
head -n 1 "$work/replay.cast" | grep -qxF '{"version": 2, "width": 80, "height": 25, "env": {"TERM": "xterm-256color"}}' ||
  fail "the cast's header: $(head -n 1 "$work/replay.cast")"
[ "$(frames_of "$work/live.cast" | wc -l)" -gt 100 ] || fail "the live cast holds few frames"
cmp -s <(frames_of "$work/live.cast") <(frames_of "$work/replay.cast") ||
  fail "the replayed frames differ from the played ones: $(diff <(frames_of "$work/live.cast") <(frames_of "$work/replay.cast") | head -c 600)"
grep -q '"o", ".*\\u001b\[?\(2026\|1049\)' "$work/replay.cast" && fail "the cast holds a terminal mode change or query"
# Its markers: each of the two matches' start and knockout, the winner one of
# the two, each marker at the time of the frame after it.
grep '"m"' "$work/replay.cast" | sed 's/^\[[0-9.]*, "m", "\(.*\)"\]$/\1/' >"$work/marks"
[ "$(wc -l <"$work/marks")" = 4 ] || fail "the cast's markers: $(cat "$work/marks")"
[[ "$(sed -n 1p "$work/marks")" == *" vs "* && "$(sed -n 3p "$work/marks")" == *" vs "* ]] ||
  fail "the matches' starts: $(cat "$work/marks")"
[[ "$(sed -n 2p "$work/marks")" == *" wins" && "$(sed -n 4p "$work/marks")" == *" wins" ]] ||
  fail "the knockouts: $(cat "$work/marks")"
awk '/"m"/ { t = $1; next } t != "" { if ($1 != t) bad = 1; t = "" } END { exit bad }' "$work/replay.cast" ||
  fail "a marker not at the time of its frame"
# The results log: a heading and a line a match, the same matches played and
# replayed, the winners the knockouts'.
[ "$(wc -l <"$work/live.csv")" = 3 ] || fail "the live results log: $(cat "$work/live.csv")"
cmp -s <(cut -d, -f2-5 "$work/live.csv") <(cut -d, -f2-5 "$work/replay.csv") ||
  fail "the replay's results differ from the played ones: $(cat "$work/live.csv" "$work/replay.csv")"
[ "$(tail -n +2 "$work/replay.csv" | cut -d, -f4 | sed 's/$/ wins/')" = "$(sed -n '2p;4p' "$work/marks")" ] ||
  fail "the results' winners are not the knockouts'"

# --- The replay in the terminal: the same matches, the help, the same end.
start_game --mute --replay "$work/session.rec"
wait_until "the replay's first match to end" 120 wins_are 1
wait_for_text "$help_row" 120
screen_is_recorded() { [ "$(screen)" = "$recorded_selection" ]; }
wait_until "the replay's last selection screen, as recorded" 60 screen_is_recorded
[ "$(wait_for_exit 60)" = 0 ] || fail "the replay did not end by itself"
expect_terminal_restored
wait_for_row 1 "$closing" "the closing line after the replay" 10

# --- Keys do nothing during a replay but Esc, which ends it with the closing line.
start_game --mute --replay "$work/session.rec"
wait_until "the replay's title" 30 screen_lacks "Your computer speed is"
tm send-keys -t e2e x Enter Up F1 Space
sleep 1
[ ! -s "$work/rc" ] || fail "a key other than Esc ended the replay"
tm send-keys -t e2e Escape
[ "$(wait_for_exit 30)" = 0 ] || fail "Esc did not end the replay"
expect_terminal_restored
wait_for_row 1 "$closing" "the closing line after Esc in a replay" 10

# --- Ctrl+C while recording: every key taken until then is kept and replays.
start_game --data "$data" --mute --speed 1 --record "$work/cut.rec"
wait_until "the selection screen" 120 wins_are 0
tm send-keys -t e2e Up
wait_until "the key on disk" 30 grep -q '^key ' "$work/cut.rec"
tm send-keys -t e2e C-c
[ "$(wait_for_exit 30)" = 130 ] || fail "Ctrl+C did not end the recorded session by its signal"
"$game" --check "$work/cut.rec" >"$work/check.out" || fail "the recording cut by Ctrl+C: $(cat "$work/check.out")"
"$game" --replay "$work/cut.rec" --cast "$work/cut.cast" </dev/null || fail "no cast of the cut recording"

# --- A damaged recording is refused at its line, before the terminal is touched.
sed 's/^key \([0-9]*\) 0048$/key \1 zz/' "$work/session.rec" >"$work/bad.rec"
line="$(grep -n '^key [0-9]* zz$' "$work/bad.rec" | head -n 1 | cut -d: -f1)"
[ -n "$line" ] || fail "no Up key in the recording to damage"
start_game --mute --replay "$work/bad.rec"
[ "$(wait_for_exit 30)" = 1 ] || fail "a damaged recording was not refused"
wait_for_text "brawlomatic: $work/bad.rec:$line: the key is not" 10
# Told before the terminal is needed: without one it is still the recording's fault.
status=0
"$game" --replay "$work/bad.rec" </dev/null >"$work/bad.out" 2>"$work/bad.err" || status=$?
[ "$status" = 1 ] || fail "without a terminal a damaged recording gave status $status: $(cat "$work/bad.err")"
grep -qF "brawlomatic: $work/bad.rec:$line: the key is not" "$work/bad.err" ||
  fail "without a terminal: $(cat "$work/bad.err")"
"$game" --check "$work/bad.rec" >"$work/check.out" && fail "--check passed a damaged recording"
grep -q "^$work/bad.rec:$line: error: " "$work/check.out" || fail "--check said: $(cat "$work/check.out")"

# --- asciinema reads the cast (it wants a terminal of its own).
command -v asciinema >/dev/null ||
  fail "asciinema is missing: bash scripts/setup.sh test installs it"
tm kill-session -t e2e >/dev/null 2>&1 || true
tm new-session -d -x 80 -y 25 -s e2e -c "$work" \
  bash -c "asciinema cat replay.cast >cat.out 2>cat.err; echo \$? >cat.rc; exec sleep 3600"
wait_for_file "$work/cat.rc" 60
[ "$(cat "$work/cat.rc")" = 0 ] || fail "asciinema cat refused the cast: $(cat "$work/cat.err")"
grep -q "$closing" "$work/cat.out" || fail "asciinema cat did not give the cast's last frame"
echo "recording: all checks passed"
