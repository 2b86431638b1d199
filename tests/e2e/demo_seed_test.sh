# Watching and replaying, as a player meets them in a real terminal: --demo
# plays one match after another without a key and Esc ends it with the closing
# line; two sessions with the same --seed and the same keys end on the same
# screens.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

closing="Don't take offense - It's only a game"

# The sum of both sides' wins on the selection screen, or nothing when it is not up.
wins_sum() {
  local line left right
  line="$(row 3)"
  [[ "$line" =~ Wins:\ *([0-9]+).*Wins:\ *([0-9]+) ]] || return 1
  left=${BASH_REMATCH[1]}
  right=${BASH_REMATCH[2]}
  echo $((left + right))
}
wins_are() { [ "$(wins_sum 2>/dev/null)" = "$1" ]; }

# --demo at "286": no speed screen, two matches follow each other on their own;
# keys other than Esc change nothing.
start_game --data "$data" --mute --demo --speed 1
wait_until "the first selection screen" 60 wins_are 0
screen_lacks "Your computer speed is" || fail "--speed 1 still showed the speed screen"
tm send-keys -t e2e x Enter Up Space
wait_until "the first match to end by itself" 120 wins_are 1
wait_until "a second match to follow without a key" 120 wins_are 2
tm send-keys -t e2e Escape
[ "$(wait_for_exit 120)" = 0 ] || fail "Esc did not end the demonstration"
expect_terminal_restored
wait_for_row 1 "$closing" "the closing line after the demonstration" 10

# The screen once it has stopped changing.
settled_screen() {
  local before after
  after="$(screen)"
  for _ in $(seq 100); do
    sleep 0.2
    before="$after"
    after="$(screen)"
    [ "$before" = "$after" ] && break
  done
  echo "$after"
}

# A session with --seed: two matches of random fighters, then Esc. Prints the
# selection screen after each match and the lines left behind.
seeded_session() {
  start_game --data "$data" --mute --speed 1 --seed "$1"
  wait_for_text "Name:Random" 60
  tm send-keys -t e2e Enter
  wait_until "the first match to end" 120 wins_are 1
  settled_screen
  tm send-keys -t e2e Enter
  wait_until "the second match to end" 120 wins_are 2
  settled_screen
  tm send-keys -t e2e Escape
  [ "$(wait_for_exit 60)" = 0 ] || fail "Esc did not end the seeded session"
  wait_for_text "Played with --seed $1" 10
  screen | sed -n 1,2p
}

first="$(seeded_session 4242)"
second="$(seeded_session 4242)"
[ "$first" = "$second" ] || fail "the same seed and keys gave other screens:
$first
---
$second"
grep -q "Wins:" <<<"$first" || fail "no selection screen was read after the matches"
grep -qF -- "Played with --seed 4242" <<<"$first" || fail "the seed was not printed with the closing line"
# The fighters were drawn from the seed, not fixed: "Random" was resolved.
grep -q "Name:Random" <<<"$first" && fail "the sides were still Random after a match"
echo "PASS"
