# The game waits without using the processor wherever it waits for the player:
# the speed screen, the selection screen and the help screen (which poll the
# keyboard), and a window too small for the game, on the selection screen and
# in the middle of a match, which holds still until the window is large again.
# The cursor stays hidden meanwhile.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# The processor time the game has used so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$(game_pid)/stat"; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# How many times the game's threads have woken so far.
wakeups() { cat /proc/"$(game_pid)"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }

# expect_idle <what>: over two seconds the game uses at most a quarter of one
# processor. An idle game uses next to nothing; a game spinning in a loop takes
# a whole processor, or on a loaded machine as much as it can get, which only
# ever makes this check pass where it should have failed, never the reverse.
expect_idle() {
  local ticks_before ms_before used elapsed wakes_before woken
  ticks_before="$(cpu_ticks)"
  wakes_before="$(wakeups)"
  ms_before="$(now_ms)"
  sleep 2
  used=$(($(cpu_ticks) - ticks_before))
  woken=$(($(wakeups) - wakes_before))
  elapsed=$(($(now_ms) - ms_before))
  # Waiting for a key, a signal or a resize, the game wakes at most twice a
  # second; a game polling every few milliseconds wakes hundreds of times.
  [ $((woken * 1000)) -le $((elapsed * 2 + 2000)) ] ||
    fail "$1: the game woke $woken times in $elapsed ms"
  # used ticks / (elapsed ms * ticks per ms) <= 1/4
  [ $((used * 1000 * 4)) -le $((elapsed * $(getconf CLK_TCK))) ] ||
    fail "$1: the game used $used clock ticks of processor time in $elapsed ms"
  [ "$(pane '#{cursor_flag}')" = 0 ] || fail "$1: the cursor is shown"
}

start_game --data "$data" --mute
wait_for_text "Your computer speed is"
expect_idle "the speed screen"

tm send-keys -t e2e 1
wait_for_text "Name:Random" 60
expect_idle "the selection screen"

tm send-keys -t e2e F1
wait_for_text "F1 - Brings up this screen"
expect_idle "the help screen"
tm send-keys -t e2e Escape
wait_for_text "Name:Random"

tm resize-window -t e2e -x 60 -y 20
wait_for_text "needs a terminal of at least 80 x 24"
expect_idle "the selection screen in a window too small"

# Enter is read while the window is too small; the match starts and holds
# until the window is large again, then shows its ground and plays on.
tm send-keys -t e2e Enter
expect_idle "a match in a window too small"
tm resize-window -t e2e -x 80 -y 25
wait_for_text "$(printf '░%.0s' $(seq 80))"
wait_for_text "Wins:" 120
tm send-keys -t e2e Escape
[ "$(wait_for_exit)" = 0 ] || fail "Esc after the match did not end the game"
expect_terminal_restored
echo "PASS"
