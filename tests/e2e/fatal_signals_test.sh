# Every other signal whose default would end the game, at the selection screen
# and in a match: SIGPIPE and SIGXFSZ are ignored (the game plays on and Esc
# answers as ever); SIGXCPU, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM and SIGPWR end
# it by the same signal, as SIGTERM does. Either way the terminal's settings
# after equal those before, the cursor is back and the normal screen with it.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# The match screen: its ground below the fighters, no selection fields.
in_match() { screen_lacks "Name:" && [ -n "$(row 21 | tr -d ' ')" ]; }

# at <screen>: the game started and brought to that screen.
at() {
  case $1 in
    selection)
      start_game --data "$data" --mute --speed 1
      wait_for_text "Name:Random" 60
      ;;
    match)
      start_game --data "$data" --mute --speed 1 --demo
      wait_until "a match of the demonstration" 60 in_match
      ;;
  esac
}

running() { kill -0 "$(game_pid)" 2>/dev/null; }

for screen in selection match; do
  for signal in PIPE XFSZ; do
    at "$screen"
    kill -s "$signal" "$(game_pid)"
    sleep 0.5
    running || fail "SIG$signal at the $screen screen ended the game (status $(cat "$work/rc" 2>/dev/null))"
    [ ! -e "$work/rc" ] || fail "SIG$signal at the $screen screen: the game's shell ended"
    # The game still answers: Esc on the selection screen, SIGTERM in a match.
    if [ "$screen" = selection ]; then
      tm send-keys -t e2e Escape
      expected=0
    else
      kill -s TERM "$(game_pid)"
      expected=143
    fi
    status="$(wait_for_exit)"
    [ "$status" = "$expected" ] || fail "after SIG$signal at the $screen screen the game ended with status $status"
    expect_terminal_restored
  done
  for signal in XCPU ALRM USR1 USR2 VTALRM PWR; do
    at "$screen"
    kill -s "$signal" "$(game_pid)"
    status="$(wait_for_exit)"
    number="$(kill -l "$signal")"
    [ "$status" = $((128 + number)) ] ||
      fail "SIG$signal at the $screen screen: status $status, not $((128 + number))"
    expect_terminal_restored
    screen_lacks "Wins:" || fail "after SIG$signal at the $screen screen the game's screen is still shown"
  done
done
echo "PASS"
