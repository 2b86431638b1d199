# The game from start to end as a player meets it: the speed screen answered,
# the title, the selection screen with a cursor key through the real terminal,
# Esc, and the closing line left on the normal screen with the terminal as it
# was. And a data file that is missing stops the game with a message to read.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

closing="Don't take offense - It's only a game"

# The locale as a fresh machine has it (none), a UTF-8 one, and a terminal
# without colours or an alternate screen, where the game's last screen stays.
for setting in "" "LANG=C.UTF-8" "TERM=vt100"; do
  game_env=(${setting:+"$setting"})
  start_game --data "$data" --mute
  wait_for_text "Your computer speed is"
  tm send-keys -t e2e 1
  wait_for_text "Wins:" 60
  wait_for_text "Name:Random"
  tm send-keys -t e2e Up
  wait_for_text "Name:Gusk"
  # Alt+x, a focus report and an unknown sequence never act as Esc: the next
  # cursor key still steps on.
  tm send-keys -t e2e M-x
  tm send-keys -t e2e -H 1b 5b 49 1b 5b 39 39 78
  tm send-keys -t e2e Up
  wait_for_text "Name:Old Oak Kid"
  tm send-keys -t e2e Escape
  status="$(wait_for_exit)"
  [ "$status" = 0 ] || fail "Esc on the selection screen ended the game with status $status (${setting:-no locale})"
  expect_terminal_restored
  wait_for_row 1 "$closing" "the closing line (${setting:-no locale})" 10
  [ "$(screen | grep -cF -- "$closing")" = 1 ] || fail "the closing line is not there exactly once"
done

# F1 and Alt+F5 as the terminal sends them: the help screen, its hidden prompt
# and the answer typed blind, then Esc back to the selection screen and out.
answer="grump?"
header="$(dirname "$game")/generated/hidden_answer.h"
if [ -f "$header" ]; then
  answer="$(sed -n 's/.*kHiddenAnswer\[\] = "\(.*\)";.*/\1/p' "$header")"
fi
game_env=()
start_game --data "$data" --mute
wait_for_text "Your computer speed is"
tm send-keys -t e2e 1
wait_for_text "Name:Random" 60
tm send-keys -t e2e F1
wait_for_text "F1 - Brings up this screen"
tm send-keys -t e2e M-F5
wait_for_text "║Happy║"
tm send-keys -t e2e -l "$answer"
wait_for_text "Special debugging and other"
screen_lacks "$answer" || fail "the hidden answer is shown while typed"
tm send-keys -t e2e Escape
wait_for_text "Name:Random"
screen_lacks "Special debugging" || fail "Esc did not leave the help screen"
tm send-keys -t e2e Escape
[ "$(wait_for_exit)" = 0 ] || fail "Esc after the help screen did not end the game"
wait_for_row 1 "$closing" "the closing line after the help screen" 10

# Keys typed while the game is busy wait their turn: Esc typed during the
# title ends the game once the selection screen is up.
game_env=()
start_game --data "$data" --mute
wait_for_text "Your computer speed is"
tm send-keys -t e2e 2
tm send-keys -t e2e Escape
[ "$(wait_for_exit 120)" = 0 ] || fail "Esc typed during the title did not end the game"
wait_for_row 1 "$closing" "the closing line after an Esc typed ahead" 10

# A data file gone by the time the fighters are read (it was there at start):
# the stop message is shown once the terminal is back.
cp "$data" "$work/going.dat"
start_game --data "$work/going.dat" --mute
wait_for_text "Your computer speed is"
rm "$work/going.dat"
tm send-keys -t e2e 1
status="$(wait_for_exit 60)"
[ "$status" = 1 ] || fail "a missing data file ended the game with status $status, not 1"
expect_terminal_restored
wait_for_text "File not found"
screen_lacks "$closing" || fail "the closing line is shown after a stop"
echo "PASS"
