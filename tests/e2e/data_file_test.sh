# A data file that is no fighter file stops the game at once, before it touches
# the terminal, with one line that says why, exit status 1 and the terminal as
# it was: a FIFO no one writes to, a device that never ends, a folder, a file
# far too large; and a stop names a file and an item with what a terminal would
# act on written out.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

mkfifo "$work/fifo.dat"
mkdir "$work/folder.dat"
head -c $((2 * 1024 * 1024)) /dev/zero | tr '\0' ' ' >"$work/large.dat"

# The pane's lines that are not blank (a long line joined again), once the game has ended.
written() { tm capture-pane -p -J -t e2e | grep -v "^ *$"; }

refuses() {
  local file=$1 message=$2
  start_game --data "$file" --mute
  [ "$(wait_for_exit 10)" = 1 ] || fail "$file: the exit status is not 1"
  expect_terminal_restored
  wait_for_text "[the shell's next prompt]"
  local expected="brawlomatic: $message"
  [ "$(written)" = "$expected"$'\n'"[the shell's next prompt]" ] ||
    fail "$file: the game did not stop with the one line \"$expected\""
}

# A stop that quotes outside text, in the terminal: a file name that would
# retitle the terminal and a quote with C1 controls and an override are shown
# written out, and the terminal's title stays as it was.
evil="$work/"$'\e]0;pwned\a'".dat"
{
  printf '"Zed",33,35,10,"\xc2\x9dZed\xe2\x80\xae\xc2\x9c","b","c",7,"\xe2\x96\x93ZZ-"\n'
  cat "$data"
} >"$evil"
start_game --data "$evil" --speed 2 --mute
title_before="$(pane '#{pane_title}')"
[ "$(wait_for_exit 120)" = 1 ] || fail "the refused quote: the exit status is not 1"
expect_terminal_restored
wait_for_text "[the shell's next prompt]"
expected="brawlomatic: $work/\e]0;pwned\x07.dat line 1, item 5 (first quote of \"Zed\"): \"U+009D\" is"
[[ "$(written)" == "$expected"* ]] || fail "the stop does not write out the file name and the quote: $(written)"
[ "$(pane '#{pane_title}')" = "$title_before" ] || fail "the stop retitled the terminal: $(pane '#{pane_title}')"

refuses "$work/fifo.dat" "Cannot use $work/fifo.dat: it is not a regular file"
refuses /dev/zero "Cannot use /dev/zero: it is not a regular file"
refuses /dev/null "Cannot use /dev/null: it is not a regular file"
refuses "$work/folder.dat" "Cannot use $work/folder.dat: it is a folder"
refuses "$work/large.dat" "Cannot use $work/large.dat: it is larger than 1 MiB; a fighter file is a few kilobytes"
echo "PASS"
