# A match that rolls a long while without a wait still hears SIGTERM at once,
# and a match that can no longer end stops the game with a line naming both
# fighters. Both run the test build brawlomatic_endless_ties, in which every
# exchange ties and takes a little while (see endless_ties.cpp).
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

game="$(realpath "${BRAWL_ENDLESS_TIES_GAME:-$(dirname "$game")/brawlomatic_endless_ties}")"
now_ms() { date +%s%3N; }

# Both sides "Random" draw the same fighter: Enter starts a match that only ties.
start_tied_match() {
  start_game --data "$data" --mute
  wait_for_text "Your computer speed is"
  tm send-keys -t e2e 1
  wait_for_text "Name:Random" 60
  tm send-keys -t e2e Enter
  names_shown() { grep -q '^Hal Wendermoor  *Hal Wendermoor' <<<"$(row 21)"; }
  wait_until "the names on row 21" 30 names_shown
  # The intro waits in the terminal's poll; the exchanges sleep between heeds.
  in_exchanges() { grep -q nanosleep "/proc/$(game_pid)/wchan" 2>/dev/null; }
  wait_until "the exchanges to start" 30 in_exchanges
}

# Left alone, the safety net stops the match.
start_tied_match
started=$(now_ms)
[ "$(wait_for_exit 120)" = 1 ] || fail "the stuck match did not end with status 1"
stuck_ms=$(($(now_ms) - started))
expect_terminal_restored
wait_for_text "[the shell's next prompt]"
expected="brawlomatic: the match of Hal Wendermoor against Hal Wendermoor went 100000 exchanges without a life changing, and was stopped"
tm capture-pane -p -J -t e2e | grep -qxF "$expected" || fail "no line \"$expected\""

# SIGTERM in the middle of the same exchanges ends the game long before that.
start_tied_match
sent=$(now_ms)
kill -s TERM "$(game_pid)"
[ "$(wait_for_exit 120)" = 143 ] || fail "SIGTERM during the exchanges did not end the game by the signal"
stop_ms=$(($(now_ms) - sent))
expect_terminal_restored
# Timings on a shared machine are compared within the run, not with a limit.
[ $((stop_ms * 5)) -lt "$stuck_ms" ] ||
  fail "SIGTERM took ${stop_ms} ms against ${stuck_ms} ms for the whole stuck match"
echo "PASS (stuck match ${stuck_ms} ms, SIGTERM heard in ${stop_ms} ms)"
