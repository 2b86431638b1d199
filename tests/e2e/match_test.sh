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
wait_until "the names on row 21" 30 grep -q '^Old Oak Kid  *Gusk' <<<"$(row 21)"
wait_for_text "$(printf '░%.0s' $(seq 80))"

# Watch the match: every screen until the selection screen comes back.
blocks() { local only=${1//[^█]/}; echo "${#only}"; }
in_flight=no
first_blocks="" fewest_blocks=""
for _ in $(seq 4000); do
  shot="$(screen)"
  if grep -qF "Wins:" <<<"$shot"; then break; fi
  lane="$(sed -n 13p <<<"$shot")"
  lane="${lane:32:15}"  # columns 33-47, between the two fighters
  if [[ "$lane" == *[▓█∙♣]* ]]; then in_flight=yes; fi
  bars="$(sed -n 23p <<<"$shot")"
  if [[ "$bars" == LIFE* ]]; then
    count="$(blocks "$bars")"
    [ -n "$first_blocks" ] || first_blocks="$count"
    [ -n "$fewest_blocks" ] && [ "$fewest_blocks" -le "$count" ] || fewest_blocks="$count"
  fi
done
grep -qF "Wins:" <<<"$(screen)" || fail "the match did not end"
[ "$in_flight" = yes ] || fail "no attack string was seen in flight on row 13"
[ -n "$first_blocks" ] || fail "no life bar was seen on row 23"
[ "$fewest_blocks" -lt "$first_blocks" ] ||
  fail "the life bars did not shrink: $first_blocks blocks at first, never fewer"

# The win is counted on one side, and the loser's life is 0 or below.
wins="$(row 3)"
case "$wins" in
  *"Wins: 1 "*"Wins: 0 "* | *"Wins: 0 "*"Wins: 1 "*) ;;
  *) fail "no win was counted: $wins" ;;
esac
grep -qE 'Life:(-[0-9]+| 0) ' <<<"$(row 11)" || fail "no loser's life of 0 or below on the selection screen"

tm send-keys -t e2e Escape
[ "$(wait_for_exit)" = 0 ] || fail "Esc after the match did not end the game"
expect_terminal_restored
echo "PASS"
