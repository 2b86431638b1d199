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

# The installed game finds its sound and window modules where they were
# installed, and the program itself links no SDL.
#   expect_modules_found <what>
expect_modules_found() {
  local what=$1 sound="$work/installed-sound.raw" status=0
  if readelf -d "$game" | grep '(NEEDED)' | grep -qi sdl; then
    fail "$what: the program links SDL itself"
  fi
  local saved_env=("${game_env[@]}")
  game_env+=("SDL_AUDIODRIVER=disk" "SDL_DISKAUDIOFILE=$sound")
  start_game
  wait_for_text "Your computer speed is" 30
  tm send-keys -t e2e 1
  wait_for_text "Name:Random" 60
  tm send-keys -t e2e Escape
  [ "$(wait_for_exit 30)" = 0 ] || fail "$what: Esc did not end the game with sound"
  [ -s "$sound" ] || fail "$what: the sound module was not found:"$'\n'"$(screen)"
  screen_lacks "playing without sound" || fail "$what: $(screen | grep 'playing without sound')"
  game_env=("${saved_env[@]}")
  # The window on SDL's offscreen driver waits for keys until it is stopped;
  # without its module it would end at once.
  env "${game_env[@]}" SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software \
    timeout -s TERM 3 "$game" --window --mute </dev/null >"$work/window.out" 2>"$work/window.err" ||
    status=$?
  [ "$status" = 124 ] || fail "$what: --window ended with $status: $(cat "$work/window.err")"
}
