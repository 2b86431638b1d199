# The speed screen as a player sees it: the box in light cyan on the blue
# shade, its shadow, every row in place; a key answers it.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

shade() { repeat "▓" "$1"; }

check_speed_screen() {
  wait_for_text "Your computer speed is"
  local r
  for r in 1 2 9 15 23; do
    wait_for_row $r "$(shade 80)" "80 blue shades"
  done
  wait_for_row 10 "$(shade 25)╔════════════════════════════╗$(shade 25)" "the box top"
  wait_for_row 11 "$(shade 25)║   Your computer speed is   ║░$(shade 24)" "the box text"
  wait_for_row 12 "$(shade 25)║ 1) 286   2) 486   3) 32bis ║░$(shade 24)" "the box choices"
  wait_for_row 13 "$(shade 25)╚════════════════════════════╝░$(shade 24)" "the box bottom"
  wait_for_row 14 "$(shade 26)$(repeat "░" 30)$(shade 24)" "the shadow"
  [ -z "$(row 24)$(row 25)" ] || fail "rows 24 and 25 are not blank"

  # Colours: the shade blue, the box light cyan (bright cyan, or bold cyan on
  # an 8-colour terminal), the shadow blue again; everything on black.
  for r in 1 9 10 15 23; do expect_colors $r 1 25 "$BLUE" "the shade"; done
  expect_colors 1 1 80 "$BLUE" "the shade"
  for r in 10 11 12 13; do
    expect_colors $r 1 25 "$BLUE" "the shade"
    expect_colors $r 26 55 "$LIGHT_CYAN" "the box"
  done
  for r in 11 12 13; do expect_colors $r 56 80 "$BLUE" "the shadow and the shade"; done
  expect_colors 14 1 80 "$BLUE" "the shadow and the shade"
}

# A terminal with 16 colours.
start_game --data "$data"
check_speed_screen

# An 8-colour terminal: the bright colours come as bold.
game_env=(TERM=screen)
start_game --data "$data"
check_speed_screen
echo "PASS"
