# Ctrl+Z hands the terminal back to the shell as it was and fg brings the game
# back, redrawn; a window too small for 80x25 shows a notice until it is large
# enough, and a larger one shows the game in its middle.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"


# An interactive shell with job control in the pane, as a player has it.
tm new-session -d -x 80 -y 25 -s e2e -c "$work" \
  env -u LC_ALL -u LANG -u LC_CTYPE PS1='$ ' bash --norc --noprofile -i
wait_for_text '$'
tm send-keys -t e2e "stty -g >stty.before; clear" Enter
wait_for_file "$work/stty.before"
tm send-keys -t e2e "'$game' --data '$data'" Enter
wait_for_text "Your computer speed is"

# Suspended: the shell's terminal is as it was before the game.
tm send-keys -t e2e C-z
wait_for_text "Stopped"
tm send-keys -t e2e "stty -g >stty.suspended" Enter
wait_for_file "$work/stty.suspended"
cmp -s "$work/stty.before" "$work/stty.suspended" ||
  fail "suspended, the terminal settings are $(cat "$work/stty.suspended"), not $(cat "$work/stty.before")"
wait_until "the cursor to be shown while suspended" 10 cursor_shown
wait_until "the normal screen while suspended" 10 normal_screen

# Back again: the whole speed screen is redrawn.
tm send-keys -t e2e "fg" Enter
wait_for_text "Your computer speed is"
wait_for_row 1 "$(repeat "▓" 80)" "the shade redrawn after fg"
wait_for_row 12 "$(repeat "▓" 25)║ 1) 286   2) 486   3) 32bis ║░$(repeat "▓" 24)" \
  "the box redrawn after fg"
# The shell showed the cursor; back in the game it is hidden again.
cursor_hidden() { [ "$(pane '#{cursor_flag}')" = 0 ]; }
wait_until "the cursor hidden again after fg" 10 cursor_hidden

# Too small: a notice instead of a cut-off game.
tm resize-window -t e2e -x 60 -y 20
wait_for_text "needs a terminal of at least 80 x 24"
wait_for_text "press Ctrl+C to quit"
screen_lacks "Your computer speed is" || fail "the game is drawn into a window too small for it"

# Larger than needed: the 80x25 grid in the middle (10 columns and 2 rows of margin).
tm resize-window -t e2e -x 100 -y 29
wait_for_text "Your computer speed is"
wait_for_row 3 "$(repeat " " 10)$(repeat "▓" 80)" "the grid's first row centred"
wait_for_row 14 "$(repeat " " 10)$(repeat "▓" 25)║ 1) 286   2) 486   3) 32bis ║░$(repeat "▓" 24)" \
  "the box centred"
[ -z "$(row 1)$(row 2)" ] || fail "the rows above the grid are not blank"

# Back to 80x25, and the game still answers: Ctrl+C ends it.
tm resize-window -t e2e -x 80 -y 25
grid_at_top_left() { [ "$(row 1)" = "$(repeat "▓" 80)" ]; }
wait_until "the grid at the top-left again" 10 grid_at_top_left
tm send-keys -t e2e C-c
wait_until "the game to end" 10 normal_screen
tm send-keys -t e2e "clear; stty -g >stty.after" Enter
wait_for_file "$work/stty.after"
cmp -s "$work/stty.before" "$work/stty.after" || fail "the terminal settings changed"
echo "PASS"
