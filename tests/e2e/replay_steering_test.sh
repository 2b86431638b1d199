# A replay steered from the keyboard, in the terminal: Space holds the screen
# still and the replay then goes on where it was; + twice makes the play take
# a quarter of the time it took (measured against the session's own times,
# as a ratio within this run); n reaches the next selection screen at once;
# and the matches replayed are the recording's, whatever was done to them.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# A demonstration at "286", matches one after another until Esc at poll 200.
python3 - "$data" "$work/demo.rec" <<'PY'
import sys
fighters = open(sys.argv[1], "rb").read()
header = b"brawlomatic recording 1\ngame %s\nseed 20270103\nspeed 1\ndemo 1\nfighters %d\n"
with open(sys.argv[2], "wb") as out:
    out.write(header % (b"VERSION", len(fighters)) + fighters + b"\nkey 200 001b\n")
PY
version="$("$game" --version | head -n 1 | cut -d' ' -f2)"
sed -i "2s/VERSION/$version/" "$work/demo.rec"
"$game" --check "$work/demo.rec" >"$work/check.out" || fail "the demonstration's recording: $(cat "$work/check.out")"

# The session's own times, from the cast made at once: when each match's
# selection screen comes (its start marker's time plus its length).
"$game" --replay "$work/demo.rec" --cast "$work/demo.cast" --results "$work/headless.csv" </dev/null ||
  fail "no cast of the demonstration"
mapfile -t starts < <(grep '"m", ".* vs .*"\]$' "$work/demo.cast" | sed 's/^\[\([0-9.]*\),.*/\1/')
mapfile -t lengths < <(tail -n +2 "$work/headless.csv" | cut -d, -f6)
[ "${#starts[@]}" -ge 5 ] && [ "${#lengths[@]}" -ge 5 ] || fail "the demonstration holds few matches"
# session_end <k>: the session's time when match k (from 1) ends.
session_end() { awk -v s="${starts[$1 - 1]}" -v l="${lengths[$1 - 1]}" 'BEGIN { printf "%.3f", s + l }'; }

wins_sum() {
  local line
  line="$(row 3)"
  [[ "$line" =~ Wins:\ *([0-9]+).*Wins:\ *([0-9]+) ]] || return 1
  echo $((BASH_REMATCH[1] + BASH_REMATCH[2]))
}
wins_are() { [ "$(wins_sum 2>/dev/null)" = "$1" ]; }
now() { date +%s.%N; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a / b }'; }

start_game --mute --replay "$work/demo.rec" --results "$work/steered.csv"
wait_until "the first match to end" 120 wins_are 1
t1="$(now)"

# --- Space during the second match: the screen holds still, then goes on.
wait_until "the second match to begin" 30 screen_lacks "Wins:"
sleep 1
tm send-keys -t e2e Space
paused_at="$(now)"
sleep 0.3
held="$(screen)"
sleep 2
[ "$(screen)" = "$held" ] || fail "the screen moved during the pause"
[ ! -s "$work/rc" ] || fail "Space ended the replay"
tm send-keys -t e2e Space
resumed_at="$(now)"
wait_until "the second match to end after the pause" 120 wins_are 2
t2="$(now)"

# --- + twice: from here the play goes four times as fast.
tm send-keys -t e2e +
tm send-keys -t e2e +
wait_until "the third match to end" 120 wins_are 3
t3="$(now)"
slow="$(ratio "$(awk -v a="$t2" -v b="$t1" -v p="$resumed_at" -v q="$paused_at" 'BEGIN { print a - b - (p - q) }')" \
  "$(awk -v a="$(session_end 2)" -v b="$(session_end 1)" 'BEGIN { print a - b }')")"
fast="$(ratio "$(awk -v a="$t3" -v b="$t2" 'BEGIN { print a - b }')" \
  "$(awk -v a="$(session_end 3)" -v b="$(session_end 2)" 'BEGIN { print a - b }')")"
quarter="$(ratio "$fast" "$slow")"
awk -v q="$quarter" 'BEGIN { exit !(q > 0.17 && q < 0.36) }' ||
  fail "after + twice the play took $quarter of its time at x1 ($fast against $slow), not a quarter"

echo "x1: ${slow}s a session second; after + +: ${fast}s ($quarter of x1)"

# --- n: the next selection screen at once, the match between neither shown
# nor waited for.
wait_until "the fourth match to begin" 30 screen_lacks "Wins:"
tm send-keys -t e2e n
n_at="$(now)"
wait_until "the selection screen after n" 30 wins_are 4
skipped="$(awk -v a="$(now)" -v b="$n_at" 'BEGIN { print a - b }')"
awk -v s="$skipped" -v f="$(awk -v a="$t3" -v b="$t2" 'BEGIN { print a - b }')" 'BEGIN { exit !(s < f / 4) }' ||
  fail "n took ${skipped}s to reach the selection screen"

echo "n: the selection screen after ${skipped}s"
tm send-keys -t e2e Escape
[ "$(wait_for_exit 60)" = 0 ] || fail "Esc did not end the steered replay"
expect_terminal_restored
# The pace is told on standard error once the game has given the terminal back.
wait_for_text "brawlomatic: replay pace ×2" 10
wait_for_text "brawlomatic: replay pace ×4" 10

# The matches replayed are the recording's: the same fighters, winners and
# exchanges, and each match's length on the session's clock.
[ "$(tail -n +2 "$work/steered.csv" | wc -l)" = 4 ] || fail "the steered replay's results: $(cat "$work/steered.csv")"
cmp -s <(cut -d, -f2-5 "$work/steered.csv") <(head -n 5 "$work/headless.csv" | cut -d, -f2-5) ||
  fail "the steered replay's matches differ: $(cat "$work/steered.csv" "$work/headless.csv")"
paste -d, <(tail -n +2 "$work/steered.csv" | cut -d, -f6) <(sed -n 2,5p "$work/headless.csv" | cut -d, -f6) |
  awk -F, '{ d = $1 - $2; if (d < 0) d = -d; if (d > 0.5 + $2 / 20) exit 1 }' ||
  fail "the steered matches' lengths are not the session's: $(cat "$work/steered.csv" "$work/headless.csv")"
echo "PASS"
