# Output stopped with Ctrl+S does not hold the game deaf: SIGTERM, SIGINT and
# SIGHUP end it at once, on an idle screen and while it draws the title into
# the stopped terminal, and the terminal comes back as it was, output flowing.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# stop_frozen <signal> <status> [keys to send after Ctrl+S]
stop_frozen() {
  start_game --data "$data" --mute
  wait_for_text "Your computer speed is"
  tm send-keys -t e2e C-s
  if [ -n "${3:-}" ]; then
    tm send-keys -t e2e "$3"
    sleep 1  # the title goes on drawing into the stopped terminal
  fi
  kill -s "$1" "$(game_pid)"
  local status
  status="$(wait_for_exit 10)"
  [ "$status" = "$2" ] || fail "SIGNAL $1 with output stopped: exit status $status, not $2"
  expect_terminal_restored
  screen_lacks "Your computer speed is" || fail "SIGNAL $1 with output stopped: the game's screen stays"
}

stop_frozen TERM 143
stop_frozen INT 130
stop_frozen HUP 129
stop_frozen TERM 143 2
echo "PASS"
