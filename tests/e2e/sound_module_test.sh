# The sound and the window are modules of their own: the program links the C
# and C++ runtimes and terminfo, no SDL. A game loads its sound module on the
# sound's own thread and plays its notes through it; a muted game never loads
# SDL; a game whose sound module cannot be found plays on silently and says
# why, once, after the terminal is given back; a window whose module cannot be
# found is refused in one line with status 2.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

command -v readelf >/dev/null || fail "readelf (binutils, which g++ brings) is missing"
needed="$(readelf -d "$game" | grep '(NEEDED)' || true)"
grep -q 'libtinfo' <<<"$needed" || fail "the program does not link terminfo: $needed"
if grep -qiE 'sdl|ttf|freetype|asound|pulse|X11' <<<"$needed"; then
  fail "the program links a sound or video library itself:"$'\n'"$needed"
fi

# Whether the running game has SDL mapped.
sdl_loaded() { grep -q 'libSDL2' "/proc/$(game_pid)/maps"; }

# With the sound: SDL's disk driver writes what the device plays to a file.
sound="$work/sound.raw"
game_env=("SDL_AUDIODRIVER=disk" "SDL_DISKAUDIOFILE=$sound")
start_game --data "$data"
wait_for_text "Your computer speed is"
tm send-keys -t e2e 1
wait_for_text "Name:Random" 60
sdl_loaded || fail "the game with sound has not loaded SDL"
tm send-keys -t e2e Escape
[ "$(wait_for_exit)" = 0 ] || fail "Esc did not end the game with sound"
[ -s "$sound" ] || fail "the sound device never opened"
[ "$(tr -d '\0' <"$sound" | head -c 1 | wc -c)" = 1 ] || fail "the title's tunes made no sound"
screen_lacks "playing without sound" || fail "a game with its sound module says it has none"

# Muted: SDL is never loaded.
game_env=()
start_game --data "$data" --mute
wait_for_text "Your computer speed is"
tm send-keys -t e2e 1
wait_for_text "Name:Random" 60
sdl_loaded && fail "a muted game loaded SDL"
tm send-keys -t e2e Escape
[ "$(wait_for_exit)" = 0 ] || fail "Esc did not end the muted game"

# Without its sound module (the same program built to look for another name).
program="$game"
if [ -n "${BRAWL_NO_SOUND_MODULE_GAME:-}" ]; then
  game="$BRAWL_NO_SOUND_MODULE_GAME"
  start_game --data "$data"
  wait_for_text "Your computer speed is"
  screen_lacks "playing without sound" || fail "the reason landed on the game's screen"
  tm send-keys -t e2e 1
  wait_for_text "Name:Random" 60
  screen_lacks "playing without sound" || fail "the reason landed on the game's screen"
  sdl_loaded && fail "SDL was loaded without the sound module"
  tm send-keys -t e2e Escape
  [ "$(wait_for_exit)" = 0 ] || fail "Esc did not end the game without its sound module"
  expect_terminal_restored
  wait_for_text "[the shell's next prompt]"
  said="$(screen | grep -c 'brawlomatic: playing without sound: no brawlomatic-no-such-sound.so in ' || true)"
  [ "$said" = 1 ] || fail "the missing module was reported $said times, not once:"$'\n'"$(screen)"
  [ "$(screen | grep -c 'playing without sound')" = 1 ] || fail "more than one line about the sound"
fi
# The program copied alone into another folder finds no window module.
mkdir -p "$work/alone"
cp "$program" "$work/alone/brawlomatic"
status=0
env SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software timeout 20 "$work/alone/brawlomatic" \
  --window --mute --data "$data" </dev/null >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 2 ] || fail "without its window module --window ended with $status, not 2"
[ "$(wc -l <"$work/err")" = 1 ] || fail "without its window module it wrote: $(cat "$work/err")"
grep -qF "brawlomatic: cannot load the window: no brawlomatic-window.so in " "$work/err" ||
  fail "it did not say why: $(cat "$work/err")"
# The folder it names is the install's own, said plainly (no "dir/.." in it).
grep -qE '/\.\.?/' "$work/err" && fail "the folder named is not said plainly: $(cat "$work/err")"
echo "PASS"
