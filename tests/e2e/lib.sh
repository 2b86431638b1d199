# The game as a player meets it: the built program in a private tmux server at
# 80x25, keys sent with send-keys, the screen read back with capture-pane.
# Sourced by every *_test.sh here, which CTest runs as
#   bash <test> <path-to-brawlomatic> <source-dir>
# Needs tmux; works without a terminal or standard input (CI), also as root.
set -euo pipefail
# The tests read UTF-8 screens; the game itself gets no locale unless a test
# gives it one (see start_game), as on a fresh machine.
export LC_ALL=C.UTF-8

[ $# -ge 2 ] || { echo "usage: $0 <path-to-brawlomatic> <source-dir>" >&2; exit 2; }
game="$(realpath "$1")"
src="$(realpath "$2")"
command -v tmux >/dev/null || { echo "tmux is needed for this test" >&2; exit 1; }

# The fighters the game ships with.
# shellcheck disable=SC2034 # used by the tests that source this
data="$src/data/gameplay.dat"

work="$(mktemp -d)"
socket="brawl-e2e-$$-${RANDOM}"
printf 'set -s exit-empty off\nset -g remain-on-exit on\nset -g status off\n' >"$work/tmux.conf"
# The terminal type every pane gets: tmux's own unless the run names one (CTest
# runs each test once more for xterm-256color, screen-256color, linux and xterm).
if [ -n "${BRAWL_E2E_TERM:-}" ]; then
  printf 'set -g default-terminal "%s"\n' "$BRAWL_E2E_TERM" >>"$work/tmux.conf"
fi

tm() { tmux -u -L "$socket" -f "$work/tmux.conf" "$@"; }
cleanup() {
  tm kill-server >/dev/null 2>&1 || true
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
  rm -rf "$work"
}
trap cleanup EXIT

# repeat <text> <n>: the text n times over, as rows of "▓" or blanks are written.
repeat() { local out="" i; for ((i = 0; i < $2; i++)); do out+=$1; done; printf '%s' "$out"; }

screen() { tm capture-pane -p -t e2e; }
# The screen with its colours as SGR escape codes.
screen_colors() { tm capture-pane -p -e -t e2e; }
# Row n of the screen, counted from 1 as the game counts.
row() { screen | sed -n "${1}p"; }
pane() { tm display -p -t e2e "$1"; }

fail() {
  echo "FAIL: $*" >&2
  echo "--- the screen ---" >&2
  screen >&2 2>/dev/null || true
  exit 1
}

# Polls until the command succeeds, for at most `seconds`.
#   wait_until <what> <seconds> <command...>
wait_until() {
  local what=$1 seconds=$2
  shift 2
  local tries=$((seconds * 20))
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "timed out after ${seconds}s waiting for $what"
    sleep 0.05
  done
}
screen_has() { grep -qF -- "$1" <<<"$(screen)"; }
screen_lacks() { ! screen_has "$1"; }
wait_for_text() { wait_until "\"$1\" on the screen" "${2:-30}" screen_has "$1"; }
# A frame reaches the terminal a few rows at a time, so rows below the text a
# test waited for may not be there yet: wait for each row a test reads.
#   wait_for_row <n> <text> <what> [seconds]
row_is() { [ "$(row "$1")" = "$2" ]; }
wait_for_row() { wait_until "$3 (row $1)" "${4:-30}" row_is "$1" "$2"; }
wait_for_file() { wait_until "$1" "${2:-30}" test -s "$1"; }

# Starts the game in a fresh 80x25 pane (80 x pane_rows where a test sets
# pane_rows), under a small script that records the
# terminal settings before and after, the game's pid and its exit status.
#   start_game [options for the game...]
# The array game_env may hold NAME=value settings for the game's environment.
# With BRAWL_HOW_IT_ENDED (the build's brawl_how_it_ended) the game runs under
# it, and ended_by prints how the game ended: "signal N" or "exit N".
game_env=()
start_game() {
  rm -f "$work"/stty.before "$work"/stty.after "$work"/pid "$work"/rc "$work"/shell.pid "$work"/ended
  local how_it_ended=""
  [ -z "${BRAWL_HOW_IT_ENDED:-}" ] || how_it_ended="$BRAWL_HOW_IT_ENDED $work/ended"
  cat >"$work/run.sh" <<EOF
echo \$\$ >"$work/shell.pid"
# Ctrl+C reaches the game and this script alike: this script carries on.
trap true INT
ulimit -c 0
stty -g >"$work/stty.before"
# A game started the way nohup starts it has hang-ups ignored; only the game:
# this script and its wait below end with the pane, leaving nothing behind.
# BRAWL_E2E_FILE_LIMIT: the game's file size limit (ulimit -f, in kilobytes).
$how_it_ended bash -c '[ -z "\${BRAWL_E2E_IGNORE_HUP:-}" ] || trap "" HUP; [ -z "\${BRAWL_E2E_FILE_LIMIT:-}" ] || ulimit -f "\$BRAWL_E2E_FILE_LIMIT"; echo \$\$ >"\$0"; exec "\$@"' "$work/pid" "$game" "\$@"
status=\$?
stty -g >"$work/stty.after"
echo "[the shell's next prompt]"
echo "\$status" >"$work/rc"
# Keep the pane alive: a dead pane no longer tells how the game left it.
exec sleep 3600
EOF
  tm kill-session -t e2e >/dev/null 2>&1 || true
  tm new-session -d -x 80 -y "${pane_rows:-25}" -s e2e -c "$work" \
    env -u LC_ALL -u LANG -u LC_CTYPE "${game_env[@]}" bash "$work/run.sh" "$@"
  wait_for_file "$work/pid"
}

game_pid() { cat "$work/pid"; }
ended_by() { cat "$work/ended"; }

# Whether process $1 still runs. A zombie has ended: where the first process of a
# container does not reap orphans, an ended game stays one, and kill -0 still
# finds it.
running() {
  local state
  state="$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1)"
  [ -n "$state" ] && [ "$state" != Z ] && [ "$state" != X ]
}

# Waits for the game to end; prints its exit status.
# shellcheck disable=SC2120 # the time limit is optional
wait_for_exit() {
  wait_for_file "$work/rc" "${1:-30}"
  cat "$work/rc"
}

# The terminal as the game found it: the same settings, the cursor shown, the
# normal screen back (tmux may take a moment to read the game's last bytes).
cursor_shown() { [ "$(pane '#{cursor_flag}')" = 1 ]; }
normal_screen() { [ "$(pane '#{alternate_on}')" = 0 ]; }
expect_terminal_restored() {
  cmp -s "$work/stty.before" "$work/stty.after" ||
    fail "terminal settings changed: $(cat "$work/stty.before") -> $(cat "$work/stty.after")"
  wait_until "the cursor to be shown again" 10 cursor_shown
  wait_until "the normal screen to come back" 10 normal_screen
}

# The colours of row n, one word per cell: the SGR foreground (30-37, 90-97,
# 39 the default) with "b" behind it when bold, a slash and the background:
# "34/40" is blue on black, "96/40" or "36b/40" light cyan on black.
row_colors() {
  local line fg=39 bg=49 bold="" i ch params code n=0
  local -a cells codes
  # capture-pane -e gives colour changes only, so the colours of earlier rows carry over.
  while IFS= read -r line; do
    n=$((n + 1))
    cells=()
    i=0
    while [ "$i" -lt "${#line}" ]; do
      ch=${line:i:1}
      if [ "$ch" = $'\e' ]; then
        params=${line:i+2}
        params=${params%%m*}
        i=$((i + 3 + ${#params}))
        IFS=';' read -ra codes <<<"${params:-0}"
        for code in "${codes[@]}"; do
          case $code in
            0 | "") fg=39 bg=49 bold="" ;;
            1) bold=b ;;
            22) bold="" ;;
            3[0-79] | 9[0-7]) fg=$code ;;
            4[0-79]) bg=$code ;;
          esac
        done
        continue
      fi
      cells+=("$fg$bold/$bg")
      i=$((i + 1))
    done
    if [ "$n" -eq "$1" ]; then
      echo "${cells[*]}"
      return
    fi
  done <<<"$(screen_colors)"
}

# expect_colors <row> <first column> <last column> <pattern> <what>: every cell
# of the span has a colour word matching the pattern (an extended regex).
expect_colors() {
  local -a cells
  read -ra cells <<<"$(row_colors "$1")"
  local column
  for ((column = $2; column <= $3; column++)); do
    [[ "${cells[column - 1]:-none}" =~ ^($4)$ ]] ||
      fail "$5: row $1 column $column is ${cells[column - 1]:-none}, not $4"
  done
}
# shellcheck disable=SC2034 # used by the tests that source this
BLUE='34/40'
# shellcheck disable=SC2034
LIGHT_CYAN='96/40|36b/40'
