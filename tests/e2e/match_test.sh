# A match as a player watches it: the title after the speed screen, two
# fighters chosen with the cursor keys, Enter, then the match screen with its
# names, ground and life bars, an attack string in flight along row 13, the bars
# shrinking, and the win counted on the selection screen afterwards.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# The title plays between the speed screen and the selection screen ("486").
start_game --data "$data" --mute
wait_for_text "Your computer speed is"
tm send-keys -t e2e 2
wait_for_text "░▒▓" 30
screen_lacks "Wins:" || fail "the selection screen came before the title"
wait_for_text "Wins:" 60
tm send-keys -t e2e Escape
[ "$(wait_for_exit)" = 0 ] || fail "Esc after the title did not end the game"

# A match at the fastest setting ("286").
start_game --data "$data" --mute
wait_for_text "Your computer speed is"
tm send-keys -t e2e 1
wait_for_text "Name:Random" 60
tm send-keys -t e2e Up Up Left
wait_for_text "Name:Old Oak Kid"
wait_for_text "Name:Gusk"
tm send-keys -t e2e Enter

# The intro: both names on row 21, the ground on rows 15-20.
# (The row is read afresh on every try, not once when the wait starts.)
names_shown() { grep -q '^Old Oak Kid  *Gusk' <<<"$(row 21)"; }
wait_until "the names on row 21" 30 names_shown
wait_for_text "$(repeat "░" 80)"

# Watch the match: every screen until the selection screen comes back. An
# attack string is in flight for a fraction of a second, so the screen is read
# as often as tmux answers, with no other program started in between. Until a
# knockout writes "DEAD" on row 23 nothing but an attack string is ever drawn
# between the fighters on row 13, whatever glyphs the fighters attack with (and
# the knockout's first frame, the one that brings "DEAD", leaves that lane blank).
in_flight=no
first_blocks="" fewest_blocks="" last_bars=""
give_up=$((SECONDS + 240))
while [ "$SECONDS" -lt "$give_up" ]; do
  shot="$(screen)"
  [[ "$shot" == *"Wins:"* ]] && break
  mapfile -t rows <<<"$shot"
  lane="${rows[12]:-}"
  lane="${lane:32:15}"  # row 13, columns 33-47, between the two fighters
  bars="${rows[22]:-}"
  if [[ "$bars" != *DEAD* && "$lane" == *[^\ ]* ]]; then in_flight=yes; fi
  if [[ "$bars" == LIFE* && "$bars" != "$last_bars" ]]; then
    last_bars="$bars"
    only="${bars//[^█]/}"
    count="${#only}"
    [ -n "$first_blocks" ] || first_blocks="$count"
    [ -n "$fewest_blocks" ] && [ "$fewest_blocks" -le "$count" ] || fewest_blocks="$count"
  fi
done
screen_has "Wins:" || fail "the match did not end"
[ "$in_flight" = yes ] || fail "no attack string was seen in flight on row 13"
[ -n "$first_blocks" ] || fail "no life bar was seen on row 23"
[ "$fewest_blocks" -lt "$first_blocks" ] ||
  fail "the life bars did not shrink: $first_blocks blocks at first, never fewer"

# The win is counted on one side, and the loser's life is 0 or below (the
# selection screen may still be arriving row by row).
win_counted() {
  case "$(row 3)" in
    *"Wins: 1 "*"Wins: 0 "* | *"Wins: 0 "*"Wins: 1 "*) ;;
    *) return 1 ;;
  esac
}
wait_until "a win counted on row 3" 10 win_counted
loser_down() { grep -qE 'Life:(-[0-9]+| 0) ' <<<"$(row 11)"; }
wait_until "a loser's life of 0 or below on row 11" 10 loser_down

tm send-keys -t e2e Escape
[ "$(wait_for_exit)" = 0 ] || fail "Esc after the match did not end the game"
expect_terminal_restored
echo "PASS"
