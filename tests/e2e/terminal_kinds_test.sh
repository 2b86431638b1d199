# Terminals as players have them: a window of 80x24 shows everything the game
# draws (the speed screen, then a whole match); NO_COLOR draws every cell in
# the terminal's own colours with the bright ones bold.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

repeat() { local out="" i; for ((i = 0; i < $2; i++)); do out+=$1; done; printf '%s' "$out"; }

# 80x24: no notice, the grid from the top row, and a match played to its end.
pane_rows=24
start_game --data "$data" --mute
wait_for_text "Your computer speed is"
wait_for_row 1 "$(repeat "▓" 80)" "the shade on the top row at 80x24"
wait_for_row 12 "$(repeat "▓" 25)║ 1) 286   2) 486   3) 32bis ║░$(repeat "▓" 24)" "the box at 80x24"
wait_for_row 23 "$(repeat "▓" 80)" "the last row of shade at 80x24"
screen_lacks "needs a terminal" || fail "80x24 shows the notice"
tm send-keys -t e2e 1
wait_for_text "Name:Random" 60
tm send-keys -t e2e Enter
wait_for_text "$(repeat "░" 80)" 30
wait_until "the selection screen after the match at 80x24" 120 screen_has "Wins: 1"
tm send-keys -t e2e Escape
[ "$(wait_for_exit)" = 0 ] || fail "Esc did not end the game at 80x24"
expect_terminal_restored

# 80x23 is too small.
pane_rows=23
start_game --data "$data" --mute
wait_for_text "needs a terminal of at least 80 x 24"
tm send-keys -t e2e C-c
wait_for_exit >/dev/null
pane_rows=25

# NO_COLOR: the shade and the box in the terminal's own colours, the box
# (light cyan) bold, on the terminal's own background.
game_env=(NO_COLOR=1)
start_game --data "$data" --mute
wait_for_text "Your computer speed is"
wait_for_row 14 "$(repeat "▓" 26)$(repeat "░" 30)$(repeat "▓" 24)" "the shadow with NO_COLOR"
expect_colors 1 1 80 '39/49' "the shade with NO_COLOR"
expect_colors 11 26 26 '39b/49' "the box with NO_COLOR"
expect_colors 11 56 80 '39/49' "the shadow with NO_COLOR"
tm send-keys -t e2e C-c
wait_for_exit >/dev/null

# NO_COLOR empty counts as not set.
game_env=(NO_COLOR=)
start_game --data "$data" --mute
wait_for_text "Your computer speed is"
wait_for_row 14 "$(repeat "▓" 26)$(repeat "░" 30)$(repeat "▓" 24)" "the shadow"
expect_colors 1 1 80 "$BLUE" "the shade with NO_COLOR empty"
tm send-keys -t e2e C-c
wait_for_exit >/dev/null
echo "PASS"
