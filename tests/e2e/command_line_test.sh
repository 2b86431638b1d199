# The command line and the checks made before the terminal is touched: --help,
# --version, bad usage (exit 2, the message and a pointer to --help on standard
# error), outside text written out in every message, and standard input or
# output that is not a terminal (exit 2 with one line, the terminal untouched).
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# run <args...>: the game without a terminal; sets out, err and status.
run() {
  status=0
  "$game" "$@" </dev/null >"$work/out" 2>"$work/err" || status=$?
  out="$(cat "$work/out")"
  err="$(cat "$work/err")"
}

run --help
[ "$status" = 0 ] || fail "--help exits with $status"
[[ "$out" == "Usage: brawlomatic "*"--data FILE"*"--mute"* ]] || fail "--help prints no usage: $out"
[ -z "$err" ] || fail "--help writes to standard error: $err"

run --version
[ "$status" = 0 ] || fail "--version exits with $status"
[[ "$(head -n 1 <<<"$out")" =~ ^brawlomatic\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version prints: $out"
[[ "$(sed -n 3p <<<"$out")" == *MIT* && "$(wc -l <<<"$out")" = 4 ]] || fail "--version has no licence line: $out"
# The licence it names is where the install puts it, and nothing is warranted.
[[ "$(sed -n 3p <<<"$out")" =~ ^MIT\ licence,\ in\ /.*/share/doc/brawlomatic/LICENSE\.$ ]] ||
  fail "--version does not say where the licence is installed: $out"
[[ "$(sed -n 4p <<<"$out")" == *"NO WARRANTY"* ]] || fail "--version has no no-warranty line: $out"

# The short forms print the same.
run -h
[[ "$status" = 0 && "$out" == "Usage: brawlomatic "* ]] || fail "-h exits with $status and prints: $out"
run -V
[[ "$status" = 0 && "$out" == "brawlomatic "* ]] || fail "-V exits with $status and prints: $out"

# A failed write is an error, not a quiet success.
for option in --help --version; do
  status=0
  "$game" "$option" >/dev/full 2>"$work/err" || status=$?
  [ "$status" = 1 ] || fail "$option into a full disk exits with $status, not 1"
  [[ "$(cat "$work/err")" == "brawlomatic: write error: "* ]] || fail "$option into a full disk: $(cat "$work/err")"
done

# A usage error: its message and one line pointing to --help, which fit on any
# terminal, and exit status 2.
for bad in "--bogus" "-x" "extra" "--data" "--data=" "-d" "--mute --nope" "-m -- extra"; do
  # shellcheck disable=SC2086 # each case is a list of words
  run $bad
  [ "$status" = 2 ] || fail "'$bad' exits with $status, not 2"
  [ -z "$out" ] || fail "'$bad' writes to standard output: $out"
  [[ "$err" == "brawlomatic: "*$'\n'"Try 'brawlomatic --help' for more information." ]] ||
    fail "'$bad' does not point to --help on standard error: $err"
  [ "$(wc -l <<<"$err")" = 2 ] || fail "'$bad' writes more than two lines: $err"
done
run --bogus
[[ "$err" == *"unknown option '--bogus'"* ]] || fail "the message does not name the unknown option: $err"
run -m -- extra
[[ "$err" == "brawlomatic: unexpected argument 'extra'"$'\n'* ]] || fail "a word after -- is not called unexpected: $err"

installed="$("$game" --help | sed -n 's/^  \(\/.*\), where the game was installed\.$/\1/p')"
[ -n "$installed" ] || fail "--help does not name the installed data folder"

# Outside text in every message, from the command line, the environment, file
# names and the fighters' file: C0 and C1 controls, bidirectional overrides and
# isolates and zero-width characters are written out, never passed on.
raw_bytes='[\x00-\x09\x0b-\x1f\x7f]|\xc2[\x80-\x9f]|\xe2\x80[\x8b-\x8f\xaa-\xae]|\xe2\x81[\xa0\xa6-\xa9]|\xd8\x9c|\xef\xbb\xbf'
expect_written_out() {
  local what=$1
  if LC_ALL=C grep -qaP "$raw_bytes" "$work/out" "$work/err"; then
    fail "$what passes raw control or invisible characters: $(cat -v "$work/out" "$work/err")"
  fi
  [ -s "$work/out" ] || [ -s "$work/err" ] || fail "$what says nothing"
}
evil_names=($'\e]0;X\a\e[2J' $'a\tb\x7f' $'\xc2\x9dpm\xc2\x9c' $'r\xe2\x80\xaetl\xe2\x81\xa6\xe2\x80\x8b\xef\xbb\xbf' $'latin\xe9')
mkdir -p "$work/evil"
for name in "${evil_names[@]}"; do
  printf -v shown '%q' "$name"
  run --data "$work/evil/$name.dat"
  expect_written_out "--data $shown (missing)"
  [[ "$status" = 1 && "$err" == "brawlomatic: File not found: $work/evil/"* ]] || fail "--data $shown: $status $err"
  run "--$name"
  expect_written_out "the option --$shown"
  run "$name"
  expect_written_out "the argument $shown"
  run "-$name"
  expect_written_out "the option -$shown"
  # The places looked in, from the environment.
  (cd "$work/evil" && env "HOME=$work/evil/$name" "XDG_DATA_HOME=/$name" "XDG_DATA_DIRS=/x/$name:/y" \
    "$game" --list </dev/null >"$work/out" 2>"$work/err") || true
  if [ ! -e "$installed/gameplay.dat" ]; then
    expect_written_out "XDG folders $shown"
    grep -qF "U+" "$work/err" || grep -qF '\' "$work/err" || fail "XDG folders $shown are not shown written out: $(cat -v "$work/err")"
  fi
  # A fighters' file of that name, its items holding that text: in a UTF-8
  # file (the shipped one), and in an ASCII copy read as code page 437.
  zed="s/^\"Zed\",33,35,10,\"Zed's dead/\"Zed\",33,35,10,\"Zed's $name dead/"
  LC_ALL=C sed "$zed" "$data" >"$work/evil/$name.dat"
  LC_ALL=C sed 's/[\x80-\xff]/x/g' "$data" | LC_ALL=C sed "$zed" >"$work/evil/$name-ascii.dat"
  grep -qaF "$name" "$work/evil/$name.dat" "$work/evil/$name-ascii.dat" || fail "no fighters' file holds $shown"
  for file in "$work/evil/$name.dat" "$work/evil/$name-ascii.dat"; do
    run --check "$file"
    expect_written_out "--check of $shown"
    run --list --data "$file"
    expect_written_out "--list of $shown"
    run --simulate 1 --data "$file"
    expect_written_out "--simulate of $shown"
  done
done

# No fighters anywhere: the game stops at once, before the terminal, naming
# every place it looked (in an empty folder, with empty data folders). Where
# the game is installed on this machine, its data folder holds them: skipped.
if [ -e "$installed/gameplay.dat" ]; then
  echo "skipped the game without fighters: $installed/gameplay.dat is installed here"
else
  mkdir -p "$work/empty/home" "$work/empty/share"
  no_fighters=("HOME=$work/empty/home" "XDG_DATA_HOME=" "XDG_DATA_DIRS=$work/empty/share")
  status=0
  (cd "$work/empty" && env "${no_fighters[@]}" "$game" </dev/null >"$work/out" 2>"$work/err") || status=$?
  [ "$status" = 1 ] || fail "without a gameplay.dat the game exits with $status, not 1"
  err="$(cat "$work/err")"
  [[ "$(head -n 1 <<<"$err")" = "brawlomatic: File not found: gameplay.dat" ]] || fail "without a gameplay.dat: $err"
  for place in "gameplay.dat (the current folder)" "$work/empty/home/.local/share/brawlomatic/gameplay.dat" \
    "$work/empty/share/brawlomatic/gameplay.dat" "$installed/gameplay.dat"; do
    grep -qxF "  $place" <<<"$err" || fail "the message does not name $place: $err"
  done
  [ ! -s "$work/out" ] || fail "without a gameplay.dat something is written to standard output"

  # In a terminal (the pane starts in the test's folder, which holds no
  # gameplay.dat): the message on the terminal as it was, nothing drawn.
  game_env=("${no_fighters[@]}")
  start_game --mute
  [ "$(wait_for_exit)" = 1 ] || fail "without a gameplay.dat in a terminal the game exits with $(cat "$work/rc"), not 1"
  expect_terminal_restored
  wait_for_text "brawlomatic: File not found: gameplay.dat"
  screen_lacks "▓" || fail "without a gameplay.dat the game drew on the terminal"
  game_env=()
fi
run --data "$work/no-such.dat"
[[ "$status" = 1 && "$err" = "brawlomatic: File not found: $work/no-such.dat" ]] || fail "--data with no such file: $status $err"

# No terminal at all (standard input from /dev/null, output to a file).
run --data "$data"
[ "$status" = 2 ] || fail "without a terminal the game exits with $status, not 2"
[[ "$(wc -l <<<"$err")" = 1 && "$err" == *terminal* ]] || fail "without a terminal: $err"
[ -z "$out" ] || fail "without a terminal something is written to standard output: $(printf '%q' "$out")"

# In a terminal, but with standard output or standard input elsewhere: the
# terminal's settings stay as they were and nothing of the game is drawn.
for redirect in "| cat >'$work/piped'" "<'$data'"; do
  rm -f "$work/done"
  cat >"$work/redirected.sh" <<EOS
stty -g >"$work/stty.before"
'$game' --data '$data' 2>"$work/err" $redirect
echo \${PIPESTATUS[0]} >"$work/status"
stty -g >"$work/stty.after"
echo done >"$work/done"
exec sleep 3600
EOS
  tm kill-session -t e2e >/dev/null 2>&1 || true
  tm new-session -d -x 80 -y 25 -s e2e -c "$work" bash "$work/redirected.sh"
  wait_for_file "$work/done"
  [ "$(cat "$work/status")" = 2 ] || fail "with $redirect the game exits with $(cat "$work/status"), not 2"
  [[ "$(cat "$work/err")" == "brawlomatic: "*terminal* ]] || fail "with $redirect: $(cat "$work/err")"
  cmp -s "$work/stty.before" "$work/stty.after" || fail "with $redirect the terminal settings changed"
  [ ! -s "$work/piped" ] || fail "with $redirect the game wrote to the pipe"
  normal_screen || fail "with $redirect the game took the terminal's alternate screen"
  screen_lacks "▓" || fail "with $redirect the game drew on the terminal"
done
echo "PASS"
