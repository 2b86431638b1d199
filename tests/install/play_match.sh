# A match as a new user plays one with the installed game, after tests/e2e/lib.sh:
# the speed screen, both sides on "Random", Enter, a win counted, Esc, the
# closing line, the terminal given back. The game runs in the test's own
# folder, which holds no gameplay.dat.
#   play_match <what>
play_match() {
  local what=$1
  [ ! -e "$work/gameplay.dat" ] || fail "$what: the test's folder holds a gameplay.dat"
  start_game --mute
  wait_for_text "Your computer speed is" 30
  tm send-keys -t e2e 1
  wait_for_text "Name:Random" 60
  tm send-keys -t e2e Enter
  wait_until "$what: the match to start" 30 screen_lacks "Wins:"
  wait_for_text "Wins:" 240
  win_counted() {
    case "$(row 3)" in
      *"Wins: 1 "*"Wins: 0 "* | *"Wins: 0 "*"Wins: 1 "*) ;;
      *) return 1 ;;
    esac
  }
  wait_until "$what: a win counted on row 3" 10 win_counted
  tm send-keys -t e2e Escape
  [ "$(wait_for_exit 30)" = 0 ] || fail "$what: Esc after the match did not end the game"
  expect_terminal_restored
  wait_for_row 1 "Don't take offense - It's only a game" "$what: the closing line" 10
}
