# What is written to the game's standard error while it owns the terminal (a
# library's message, a sanitizer's report) never lands on the game's screen and
# is not lost: it is on standard error once the terminal is given back.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

message="a library wrote this while the game ran"
start_game --data "$data" --mute
wait_for_text "Your computer speed is"
tm send-keys -t e2e 1
wait_for_text "Name:Random" 60
# Written through the game's own standard error, as a library in it would.
printf '%s\n' "$message" >>"/proc/$(game_pid)/fd/2"
sleep 0.2
tm send-keys -t e2e Up
wait_for_text "Name:Gusk"
screen_lacks "$message" || fail "the message landed on the game's screen"
tm send-keys -t e2e Escape
[ "$(wait_for_exit)" = 0 ] || fail "Esc did not end the game"
expect_terminal_restored
wait_for_text "[the shell's next prompt]"
screen_has "$message" || fail "the message was lost"
screen_has "Don't take offense - It's only a game" || fail "no closing line"
echo "PASS"
