# The game in a real window: brawlomatic --window --mute in an X server of its
# own (Xvfb), keys sent with xdotool, the screen read back with ImageMagick's
# import and held against the VGA colours of known cells: the speed screen, the
# selection screen, a match, the closing line; then the window is closed as a
# window manager closes it and the game must end with status 0. Also: no
# display and a missing font each give one line and status 2, as does every
# file that is no font (a FIFO, a folder, a device, empty, cut short, huge,
# not a font), display or not, at once; and SIGTERM
# ends a game in the window as it does in the terminal.
#   bash window_test.sh <path-to-brawlomatic> <source-dir>
# Exits 77 (skipped) where Xvfb, xdotool or ImageMagick is missing.
set -euo pipefail

[ $# -ge 2 ] || { echo "usage: $0 <path-to-brawlomatic> <source-dir>" >&2; exit 2; }
game="$(realpath "$1")"
src="$(realpath "$2")"
data="$src/data/gameplay.dat"
font=/usr/share/fonts/pc/Px_IBM_VGA9.ttf

for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (xvfb, xdotool, imagemagick)"; exit 77; }
done
[ -f "$font" ] || { echo "SKIP: $font is missing (fonts-pc)"; exit 77; }
closer="${BRAWL_CLOSE_WINDOW:-}"
[ -x "$closer" ] || { echo "SKIP: the window closer was not built (libx11-dev)"; exit 77; }

work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
  [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ ! -s "$work/err" ] || { echo "--- the game's standard error ---" >&2; cat "$work/err" >&2; }
  [ ! -s "$work/xvfb.log" ] || { echo "--- the X server's log (DISPLAY=${DISPLAY:-}) ---" >&2; cat "$work/xvfb.log" >&2; }
  if [ -n "$xvfb_pid" ]; then
    if kill -0 "$xvfb_pid" 2>/dev/null; then
      echo "--- the X server (pid $xvfb_pid) still runs; it answers now: $(xdotool getdisplaygeometry 2>&1 || true)" >&2
    else
      echo "--- the X server (pid $xvfb_pid) has ended" >&2
    fi
  fi
  echo "--- the X sockets ---" >&2
  ls -la /tmp/.X11-unix/ >&2 2>/dev/null || true
  grep -F /tmp/.X11-unix/ /proc/net/unix >&2 2>/dev/null || true
  exit 1
}

# Checks with a short poll, for at most `seconds`.
#   wait_until <what> <seconds> <command...>
wait_until() {
  local what=$1 seconds=$2
  shift 2
  local tries=$((seconds * 10))
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "timed out after ${seconds}s waiting for $what"
    sleep 0.1
  done
}

# Nothing to open the window on: one line, status 2.
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --window --mute --data "$data" \
  </dev/null >"$work/out" 2>"$work/err"
status=$?
set -e
[ "$status" -eq 2 ] || fail "without a display the game ended with $status, not 2"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "without a display it wrote more than one line"
grep -q "DISPLAY" "$work/err" || fail "without a display it did not say why: $(cat "$work/err")"

# Files that are no font, each refused at once with its reason in one line,
# status 2: run with the display of the moment (none, or the X server).
mkfifo "$work/fifo.ttf"
mkdir "$work/folder.ttf"
: >"$work/empty.ttf"
truncate -s 64M "$work/huge.ttf"
head -c 23660 "$font" >"$work/cut.ttf"
hostile_fonts() {
  local where=$1 path reason status
  while IFS='|' read -r path reason; do
    "$game" --window --mute --data "$data" --font "$path" </dev/null >"$work/out" 2>"$work/err" &
    game_pid=$!
    # At once: a game that still runs after a few seconds waits on the file.
    for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$game_pid" 2>/dev/null; then
      kill -TERM "$game_pid"
      for _ in $(seq 20); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
      kill -0 "$game_pid" 2>/dev/null && fail "$where, the font $path holds the game beyond SIGTERM"
      fail "$where, the font $path was not refused at once"
    fi
    set +e
    wait "$game_pid"
    status=$?
    set -e
    game_pid=""
    [ "$status" -eq 2 ] || fail "$where, the font $path ended the game with $status, not 2"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$where, the font $path gave more than one line"
    grep -qF "$path" "$work/err" || fail "$where, the refusal does not name $path: $(cat "$work/err")"
    grep -qF "$reason" "$work/err" || fail "$where, the font $path is not refused for \"$reason\": $(cat "$work/err")"
  done <<EOF
$work/fifo.ttf|(not a regular file)
$work/folder.ttf|(Is a directory)
/dev/zero|(not a regular file)
$work/empty.ttf|is empty
$work/cut.ttf|is damaged: 253 characters of code page 437 draw nothing
$work/huge.ttf|is larger than 4 MiB
$data|is not a TrueType font
EOF
}
(unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER && hostile_fonts "without a display")

# A display named that nobody serves: SDL must not fall back on a window
# nobody sees. One line, status 2.
unused=2000
while [ -e "/tmp/.X11-unix/X$unused" ] || [ -e "/tmp/.X$unused-lock" ]; do unused=$((unused + 1)); done
set +e
env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=":$unused" timeout 20 "$game" --window --mute \
  --data "$data" </dev/null >"$work/out" 2>"$work/err"
status=$?
set -e
[ "$status" -eq 2 ] || fail "with a display nobody serves the game ended with $status, not 2"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "with a display nobody serves it wrote more than one line"
grep -qF "cannot open the display :$unused" "$work/err" || fail "it did not name the display: $(cat "$work/err")"

# A 1280x1024 screen: the window opens at scale 1, 720x540.
# -noreset: an X server that resets when its last client leaves refuses
# connections while it does, and the game started right after a short-lived
# xdotool would then find no display.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_until "Xvfb" 10 test -s "$work/display"
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

# The font missing: one line naming the path and the package, status 2.
set +e
"$game" --window --mute --data "$data" --font "$work/Px_IBM_VGA9.ttf" </dev/null \
  >"$work/out" 2>"$work/err"
status=$?
set -e
[ "$status" -eq 2 ] || fail "with the font missing the game ended with $status, not 2"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "with the font missing it wrote more than one line"
grep -qF "$work/Px_IBM_VGA9.ttf" "$work/err" || fail "the font's path is not named: $(cat "$work/err")"

hostile_fonts "under X"

# A scale larger than the screen: refused with the largest that fits, nothing opened.
set +e
"$game" --window --mute --data "$data" --scale 2 </dev/null >"$work/out" 2>"$work/err"
status=$?
set -e
[ "$status" -eq 2 ] || fail "--scale 2 on a 1280x1024 screen ended with $status, not 2"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "--scale 2 on a 1280x1024 screen gave more than one line"
grep -qF "the largest that fits is 1" "$work/err" || fail "--scale 2 was not refused with the largest that fits: $(cat "$work/err")"

# Starts the game in its window, with more options if given.
start_game() {
  # No terminal anywhere: standard input and output are files, as from a launcher.
  "$game" --window --mute --data "$data" "$@" </dev/null >"$work/out" 2>"$work/err" &
  game_pid=$!
  wait_until "the window" 10 window_there
  window=$(xdotool search --name '^Brawlomatic$' | head -1)
  read -r wx wy ww wh < <(xdotool getwindowgeometry --shell "$window" |
    awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}')
  xdotool windowfocus --sync "$window"
}
window_there() { xdotool search --name '^Brawlomatic$' >/dev/null 2>&1; }

shoot() { import -window root "$work/shot.png"; }
# The colours of cell (row, column) in the last screenshot, as "RRGGBB RRGGBB ...".
# The cell's picture pixels are mapped through the 4:3 scaling of the window;
# a pixel at each edge is left out, where rounding may touch the next cell.
cell_colors() {
  local row=$1 column=$2
  local x0=$(((column - 1) * 9 * ww / 720 + wx + 1)) x1=$((column * 9 * ww / 720 + wx - 1))
  local y0=$(((row - 1) * 16 * wh / 400 + wy + 1)) y1=$((row * 16 * wh / 400 + wy - 1))
  convert "$work/shot.png" -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage -unique-colors \
    -depth 8 txt:- | awk 'NR > 1 {print substr($3, 2, 6)}' | sort | tr '\n' ' ' | sed 's/ $//'
}
# The colour of picture pixel (x, y) of cell (row, column).
pixel_color() {
  local row=$1 column=$2 x=$3 y=$4
  local px=$(((column - 1) * 9 + x)) py=$(((row - 1) * 16 + y))
  local sx=$(((2 * px + 1) * ww / 1440 + wx)) sy=$(((2 * py + 1) * wh / 800 + wy))
  convert "$work/shot.png" -format '%[hex:p{'"$sx,$sy"'}]' info:- | cut -c1-6
}
cell_is() { shoot && [ "$(cell_colors "$1" "$2")" = "$3" ]; }

start_game
[ "$ww" -eq 720 ] && [ "$wh" -eq 540 ] || fail "the window is ${ww}x${wh}, not 720x540"

# The speed screen: the blue background, the light cyan box, its blue shadow.
wait_until "the speed screen" 10 cell_is 10 27 "000000 55FFFF"
[ "$(cell_colors 1 1)" = "000000 0000AA" ] || fail "cell (1, 1) is not blue: $(cell_colors 1 1)"
[ "$(cell_colors 11 56)" = "000000 0000AA" ] || fail "the shadow is not blue"
# The double line of the box top: pixel rows 5 and 7 lit, row 6 between them black.
[ "$(pixel_color 10 27 4 5)" = "55FFFF" ] || fail "the box top's first line is not at pixel row 5"
[ "$(pixel_color 10 27 4 6)" = "000000" ] || fail "the box top has no gap at pixel row 6"
[ "$(pixel_color 10 27 4 7)" = "55FFFF" ] || fail "the box top's second line is not at pixel row 7"

# F11 without a window manager (Xvfb runs none): the window covers the screen
# with the picture letterboxed in it, and a second F11 gives back the very
# same picture where it was.
import -window root "$work/before.png"
xdotool key F11
screen_filled() {
  xdotool getwindowgeometry --shell "$window" | grep -qx 'WIDTH=1280' &&
    xdotool getwindowgeometry --shell "$window" | grep -qx 'HEIGHT=1024'
}
wait_until "full screen" 10 screen_filled
read -r wx wy ww wh <<<"0 32 1280 960"
wait_until "the speed screen in full screen" 10 cell_is 10 27 "000000 55FFFF"
[ "$(cell_colors 1 1)" = "000000 0000AA" ] || fail "in full screen cell (1, 1) is not blue"
[ "$(cell_colors 11 56)" = "000000 0000AA" ] || fail "in full screen the shadow is not blue"
xdotool key F11
back_in_window() {
  import -window root "$work/after.png" &&
    [ "$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)" = 0 ]
}
wait_until "the same picture after full screen and back" 10 back_in_window
read -r wx wy ww wh < <(xdotool getwindowgeometry --shell "$window" |
  awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}')

# "2" for "486"; the title plays, then the selection screen's title box.
xdotool key 2
wait_until "the selection screen" 60 cell_is 2 25 "000000 55FFFF"

# Enter: a match; the ground's light shade in green on row 15.
xdotool key Return
wait_until "the match's ground" 30 cell_is 15 1 "000000 00AA00"
[ "$(cell_colors 16 1)" = "000000 00AA00" ] || fail "row 16 of the ground is not green"

# The match ends on its own and the selection screen returns; Esc, the closing line.
wait_until "the selection screen after the match" 120 cell_is 2 25 "000000 55FFFF"
xdotool key Escape
wait_until "the closing line" 10 cell_is 1 1 "000000 AAAAAA"
[ "$(cell_colors 1 2)" = "000000 AAAAAA" ] || fail "the closing line's second cell is not light grey"
wait_until "the closing line on standard output" 5 grep -qF "Don't take offense - It's only a game" "$work/out"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window was closed"

# The window closed as by its close button: the game ends at once, status 0.
"$closer" "$window"
set +e
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end when its window was closed"
wait "$game_pid"
status=$?
set -e
game_pid=""
[ "$status" -eq 0 ] || fail "closing the window ended the game with status $status, not 0"

# Closing the window mid-game ends it at once as well, also with status 0.
start_game
wait_until "the speed screen" 10 cell_is 10 27 "000000 55FFFF"
"$closer" "$window"
set +e
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end when its window was closed on the speed screen"
wait "$game_pid"
status=$?
set -e
game_pid=""
[ "$status" -eq 0 ] || fail "closing the window on the speed screen gave status $status, not 0"
grep -qF "Don't take offense" "$work/out" && fail "the closing line was printed for a game closed early"

# The window destroyed by another program: the game ends as after a close,
# status 0, and says what happened.
start_game
wait_until "the speed screen" 10 cell_is 10 27 "000000 55FFFF"
"$closer" --destroy "$window"
set +e
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end when its window was destroyed"
wait "$game_pid"
status=$?
set -e
game_pid=""
[ "$status" -eq 0 ] || fail "the window destroyed by another program gave status $status, not 0"
grep -qxF "brawlomatic: the window was closed by another program" "$work/err" ||
  fail "no word of the window destroyed by another program: $(cat "$work/err")"

# After Esc a key takes the closing line away and ends the game, status 0.
start_game --speed 1
wait_until "the selection screen" 60 cell_is 2 25 "000000 55FFFF"
xdotool key Escape
wait_until "the closing line" 10 cell_is 1 1 "000000 AAAAAA"
xdotool key space
set +e
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "a key did not take the closing line away"
wait "$game_pid"
status=$?
set -e
game_pid=""
[ "$status" -eq 0 ] || fail "the game ended with status $status after the closing line, not 0"
grep -qF "Don't take offense - It's only a game" "$work/out" || fail "no closing line on standard output"

# SIGTERM ends a game in the window as in the terminal: by the signal, at once.
start_game
wait_until "the speed screen" 10 cell_is 10 27 "000000 55FFFF"
kill -TERM "$game_pid"
set +e
for _ in $(seq 10); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "SIGTERM did not end the game within a second"
wait "$game_pid"
status=$?
set -e
game_pid=""
[ "$status" -eq 143 ] || fail "SIGTERM ended the game with status $status, not 143"

# Starts an X server of its own with a screen of the given size, for the game.
start_xvfb() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  wait_until "Xvfb" 10 test -s "$work/display"
  export DISPLAY=":$(cat "$work/display")"
}
stop_xvfb() {
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}

# A 640x480 screen, smaller than 720x540: the window opens at the largest 4:3
# size that fits, the picture scaled smoothly: colours mixed at the glyphs'
# edges (drawn sharp, the speed screen has three: black, blue, light cyan).
stop_xvfb
start_xvfb 640x480x24
start_game
[ "$ww" -eq 640 ] && [ "$wh" -eq 480 ] || fail "on a 640x480 screen the window is ${ww}x${wh}, not 640x480"
several_colors() {
  shoot && [ "$(convert "$work/shot.png" -unique-colors -depth 8 txt:- | tail -n +2 | wc -l)" -gt 4 ]
}
wait_until "the speed screen, scaled smoothly" 10 several_colors
kill -TERM "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""

# The X server goes away during a match: the game ends with status 1, its
# own line naming the display and the X library's line on standard error.
stop_xvfb
start_xvfb 1280x1024x24
start_game
wait_until "the speed screen" 10 cell_is 10 27 "000000 55FFFF"
xdotool key 2
wait_until "the selection screen" 60 cell_is 2 25 "000000 55FFFF"
xdotool key Return
wait_until "the match's ground" 30 cell_is 15 1 "000000 00AA00"
stop_xvfb
set +e
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game went on after its X server went away"
wait "$game_pid"
status=$?
set -e
game_pid=""
[ "$status" -eq 1 ] || fail "the X server gone ended the game with $status, not 1"
grep -qxF "brawlomatic: the display $DISPLAY went away" "$work/err" ||
  fail "the game did not name the display that went away: $(cat "$work/err")"
grep -qF "X connection to $DISPLAY broken" "$work/err" ||
  fail "the X library's line was not written: $(cat "$work/err")"

echo "ok: the window shows every screen in VGA colours, goes full screen and back, fits a small screen, closes with status 0, ends on SIGTERM and when its X server goes away"
