# A data file that is no fighter file stops the game at once, before it touches
# the terminal, with one line that says why, exit status 1 and the terminal as
# it was: a FIFO no one writes to, a device that never ends, a folder, a file
# far too large.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

mkfifo "$work/fifo.dat"
mkdir "$work/folder.dat"
head -c $((2 * 1024 * 1024)) /dev/zero | tr '\0' ' ' >"$work/large.dat"

# The pane's lines that are not blank (a long line joined again), once the game has ended.
written() { tm capture-pane -p -J -t e2e | grep -v "^ *$"; }

refuses() {
  local file=$1 reason=$2
  start_game --data "$file" --mute
  [ "$(wait_for_exit 10)" = 1 ] || fail "$file: the exit status is not 1"
  expect_terminal_restored
  wait_for_text "[the shell's next prompt]"
  local expected="brawlomatic: File not found: $file ($reason)"
  [ "$(written)" = "$expected"$'\n'"[the shell's next prompt]" ] ||
    fail "$file: the game did not stop with the one line \"$expected\""
}

refuses "$work/fifo.dat" "not a regular file"
refuses /dev/zero "not a regular file"
refuses "$work/folder.dat" "Is a directory"
refuses "$work/large.dat" "larger than 1 MiB; a fighter file is a few kilobytes"
echo "PASS"
