# Where --record and --cast may write, checked before the terminal is touched:
# one file for both, the player's terminal, another device, a named pipe with
# no reader are refused with a message on the terminal as the player left it;
# /dev/null is taken. And an output that stops taking bytes (its reader gone,
# the file size limit reached) stops the game with one message, the terminal
# restored and the recording kept as far as it went.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

mkfifo "$work/pipe"

# The screen's rows joined, so that a message wrapped at the 80th column reads whole.
joined_has() { grep -qF -- "$1" <<<"$(tm capture-pane -p -J -t e2e)"; }

# refused <message> <args...>: the game ends at once with status 1 and the message.
refused() {
  local message=$1
  shift
  start_game --data "$data" --mute "$@"
  local status
  status="$(wait_for_exit 10)"
  [ "$status" = 1 ] || fail "$* ended with status $status, not 1"
  expect_terminal_restored
  wait_until "\"$message\"" 5 joined_has "$message"
  screen_lacks "Your computer speed is" || fail "$*: the game started"
}

refused "brawlomatic: --record and --cast name the same file" --record "$work/one" --cast "$work/one"
[ ! -e "$work/one" ] || fail "the refused outputs left a file behind"
touch "$work/two"
refused "brawlomatic: --record and --cast name the same file" --record "$work/two" --cast "$work/two"
refused "cannot write the recording /dev/tty: it is a terminal or a device, not a file" --record /dev/tty
refused "cannot write the cast /dev/tty: it is a terminal or a device, not a file" --cast /dev/tty
refused "cannot write the cast /dev/zero: it is a terminal or a device, not a file" --cast /dev/zero
refused "cannot write the recording $work/pipe: no reader on this named pipe" --record "$work/pipe"
refused "cannot write the cast $work/pipe: no reader on this named pipe" --cast "$work/pipe"
refused "cannot write the recording $work: Is a directory" --record "$work"

# /dev/null takes either.
start_game --data "$data" --mute --speed 1 --record /dev/null --cast /dev/null
wait_for_text "Name:Random" 60
tm send-keys -t e2e Escape
[ "$(wait_for_exit)" = 0 ] || fail "Esc did not end a game recorded to /dev/null"
expect_terminal_restored

# stopped <message>: the game ends with status 1, one message, the terminal restored.
stopped() {
  local status
  status="$(wait_for_exit 60)"
  [ "$status" = 1 ] || fail "the game ended with status $status, not 1 ($1)"
  expect_terminal_restored
  wait_until "\"$1\"" 5 joined_has "$1"
  [ "$(screen | grep -c "brawlomatic:")" = 1 ] || fail "not one message: $(screen)"
}

ended_or_selecting() { [ -s "$work/rc" ] || screen_has "Name:Random"; }

# A pipe whose reader quits after 100 bytes: the recording's next key, or the
# cast's next frame, cannot be written.
head -c 100 "$work/pipe" >/dev/null &
start_game --data "$data" --mute --record "$work/pipe"
wait_for_text "Your computer speed is" 30
wait
tm send-keys -t e2e 1
stopped "brawlomatic: cannot write the recording $work/pipe: Broken pipe"

head -c 100 "$work/pipe" >/dev/null &
start_game --data "$data" --mute --speed 1 --cast "$work/pipe"
wait
# The reader is gone; a frame drawn now cannot be written, whether the game
# still plays its title or already waits on the selection screen for a key.
wait_until "the selection screen or the game's end" 60 ended_or_selecting
tm send-keys -t e2e Up
stopped "brawlomatic: cannot write the cast $work/pipe: Broken pipe"

# The file size limit (bash counts it in kilobytes): 8 KiB hold a few frames of a cast.
game_env=(BRAWL_E2E_FILE_LIMIT=8)
start_game --data "$data" --mute --speed 1 --cast "$work/limited.cast"
stopped "brawlomatic: cannot write the cast $work/limited.cast: File too large"
size="$(stat -c %s "$work/limited.cast")"
[ "$size" -gt 4096 ] && [ "$size" -le 8192 ] || fail "the cast holds $size bytes, not up to the limit"
head -n 1 "$work/limited.cast" | grep -q '^{"version": 2' || fail "the cast lost its header"

# The recording's header, which holds the whole fighter file, is written
# before the terminal is touched: past the limit, it is refused there.
game_env=(BRAWL_E2E_FILE_LIMIT=1)
start_game --data "$data" --mute --record "$work/limited.rec"
status="$(wait_for_exit 10)"
[ "$status" = 1 ] || fail "a recording past the file size limit: status $status"
expect_terminal_restored
wait_until "the message" 5 joined_has "brawlomatic: cannot write the recording $work/limited.rec: File too large"
screen_lacks "Your computer speed is" || fail "the game started without its recording"

# Keys past the limit: the header fits, the key that does not stops the game,
# and the keys written before it are kept.
limit=$((($(stat -c %s "$data") + 200 + 1023) / 1024))
game_env=(BRAWL_E2E_FILE_LIMIT=$limit)
start_game --data "$data" --mute --speed 1 --record "$work/keys.rec"
wait_for_text "Name:Random" 60
for _ in $(seq 100); do
  tm send-keys -t e2e Up Up Up Up Up
  [ ! -s "$work/rc" ] || break
  sleep 0.05
done
stopped "brawlomatic: cannot write the recording $work/keys.rec: File too large"
game_env=()
"$game" --check "$work/keys.rec" >"$work/check.out" || fail "the recording cut by the limit: $(cat "$work/check.out")"

# The cast made at once from a recording, with no terminal: the same words.
# The whole cast of keys.rec would fit in a pipe of the usual 64 KiB and be
# written before the reader had quit; so the pipe is cut to one page (4 KiB,
# the least Linux allows), and the cast, larger than 8 KiB (see the file size
# limit below), cannot all go in before the reader's 100 bytes and its end.
exec {cast_fd}> >(head -c 100 >/dev/null)
perl -e 'open(my $pipe, ">&=", $ARGV[0]) or die "fd $ARGV[0]: $!\n";
  my $size = fcntl($pipe, 1031, 4096);  # F_SETPIPE_SZ
  $size == 4096 or die "the pipe holds " . ($size // "?") . " bytes, not 4096: $!\n"' "$cast_fd" ||
  fail "the cast's pipe could not be made one page long"
status=0
"$game" --replay "$work/keys.rec" --cast "/dev/fd/$cast_fd" 2>"$work/cast.err" || status=$?
exec {cast_fd}>&-
[ "$status" = 1 ] || fail "a cast to a pipe whose reader quit: status $status"
grep -qx "brawlomatic: cannot write the cast /dev/fd/[0-9]*: Broken pipe" "$work/cast.err" ||
  fail "a cast to a pipe whose reader quit said: $(cat "$work/cast.err")"
status=0
(ulimit -f 8 && "$game" --replay "$work/keys.rec" --cast "$work/at_once.cast") 2>"$work/cast.err" || status=$?
[ "$status" = 1 ] || fail "a cast past the file size limit: status $status"
[ "$(cat "$work/cast.err")" = "brawlomatic: cannot write the cast $work/at_once.cast: File too large" ] ||
  fail "a cast past the file size limit said: $(cat "$work/cast.err")"
echo "PASS"
