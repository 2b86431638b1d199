# Every way the game is stopped from outside gives the terminal back as it was:
# Ctrl+C, SIGINT, SIGTERM and SIGHUP end it by that signal, as a shell or a
# make that runs it must see (a status of 128 + N alone is not the same), and
# so does a crash; a terminal that goes away ends it instead of leaving it spinning.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
[ -n "${BRAWL_HOW_IT_ENDED:-}" ] ||
  fail "BRAWL_HOW_IT_ENDED must name brawl_how_it_ended (ctest sets it), to tell a signal from an exit"

# stop_with <how> <expected status> [crash]: the game at its speed screen,
# stopped; it must die by the signal of that status.
stop_with() {
  start_game --data "$data"
  wait_for_text "Your computer speed is"
  case $1 in
    ctrl-c) tm send-keys -t e2e C-c ;;
    *) kill -s "$1" "$(game_pid)" ;;
  esac
  local status
  status="$(wait_for_exit)"
  # A sanitizer build reports a crash itself and ends with its own status.
  [ "$status" = "$2" ] || { [ "${3:-}" = crash ] && screen_has "Sanitizer"; } ||
    fail "after $1 the exit status is $status, not $2"
  [ "$(ended_by)" = "signal $(($2 - 128))" ] || { [ "${3:-}" = crash ] && screen_has "Sanitizer"; } ||
    fail "after $1 the game ended by $(ended_by), not by signal $(($2 - 128))"
  expect_terminal_restored
  screen_lacks "Your computer speed is" || fail "after $1 the game's screen is still shown"
}

stop_with ctrl-c 130
stop_with INT 130
stop_with TERM 143
stop_with HUP 129
# A crash, as a fault or an abort would end the game.
stop_with SEGV 139 crash
stop_with ABRT 134 crash

# Signals that come while the game waits in the middle of its work count the
# same: the speed screen answered, the game goes on to its title and beyond.
start_game --data "$data"
wait_for_text "Your computer speed is"
tm send-keys -t e2e 3
kill -s TERM "$(game_pid)"
[ "$(wait_for_exit)" = 143 ] || fail "SIGTERM after the speed screen did not stop the game"
[ "$(ended_by)" = "signal 15" ] || fail "SIGTERM after the speed screen: the game ended by $(ended_by)"
expect_terminal_restored

# The terminal goes away under a game that ignores hang-ups: it must end, not spin.
game_env=(BRAWL_E2E_IGNORE_HUP=1)
start_game --data "$data"
wait_for_text "Your computer speed is"
pid="$(game_pid)"
tm kill-pane -t e2e
gone() { ! running "$pid"; }
wait_until "the game to end when its terminal closed" 30 gone
# Nothing the test started outlives its pane, though hang-ups were ignored.
shell="$(cat "$work/shell.pid")"
shell_gone() { ! running "$shell"; }
wait_until "the pane's shell and its wait to end with the pane" 30 shell_gone
echo "PASS"
