# The glyphs under the player's locale: UTF-8 under a UTF-8 locale, also when
# no locale is set or the one named is not installed (terminals speak UTF-8
# today); ASCII look-alikes and line drawing when the locale names another
# character set, so such a terminal shows no stray bytes.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# expect_unicode_speed_screen <what>
expect_unicode_speed_screen() {
  wait_for_text "║   Your computer speed is   ║░▓"
}

for setting in "LANG=C.UTF-8" "LANG=C" "LANG=POSIX" "LC_ALL=xx_YY.UTF-8" "LANG=en_US.UTF-8"; do
  game_env=("$setting")
  start_game --data "$data" --mute
  expect_unicode_speed_screen "$setting"
  kill -s TERM "$(game_pid)"
  wait_for_exit >/dev/null
done

# A locale in ISO-8859-1, built for the test where the machine has the sources.
mkdir -p "$work/locales"
# localedef may warn and still build it, or fail and leave an empty folder
# behind (without the locales package): what counts is the compiled LC_CTYPE.
localedef -i POSIX -f ISO-8859-1 "$work/locales/C.ISO-8859-1" >/dev/null 2>&1 || true
if [ -s "$work/locales/C.ISO-8859-1/LC_CTYPE" ]; then
  game_env=(LOCPATH="$work/locales" LANG=C.ISO-8859-1)
  start_game --data "$data" --mute
  # The box sides in the terminal's line-drawing set (x), the text between them
  # in plain characters (shift in before it, shift out after it).
  box_in_lines() { [[ "$(screen_colors | sed -n 11p)" == *"x"$'\x0f'"   Your computer speed is   "$'\x0e'"x"* ]]; }
  wait_until "ISO-8859-1: the box drawn with lines" 30 box_in_lines
  wait_for_row 23 "$(printf 'a%.0s' $(seq 80))" "ISO-8859-1: the last row of shade in line drawing"
  ! LC_ALL=C grep -q $'[\x80-\xff]' <<<"$(screen)" || fail "ISO-8859-1: bytes beyond ASCII on the screen"
  kill -s TERM "$(game_pid)"
  [ "$(wait_for_exit)" = 143 ] || fail "ISO-8859-1: the game did not stop"
  expect_terminal_restored
elif dpkg-query -W -f='${Status}' locales 2>/dev/null | grep -q 'install ok installed'; then
  # scripts/setup.sh installs the locales package for the tests: there the
  # locale must build, or this part would pass without ever running.
  fail "localedef cannot build the ISO-8859-1 locale although the locales package is installed"
else
  echo "skipped the ISO-8859-1 locale: localedef cannot build it here (the locales package is missing)"
fi
echo "PASS"
