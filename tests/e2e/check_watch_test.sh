# --check --watch FILE in a terminal, as a modder leaves it running beside an
# editor: a report at once, one for each save made by writing a new file and
# renaming it over the old, none for another file of the folder, Ctrl+C ends
# it, and the terminal's settings are as they were.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

mkdir -p "$work/mod"
cp "$data" "$work/mod/gameplay.dat"
start_game --check --watch mod/gameplay.dat

# The pane's text with the lines the terminal wrapped joined again.
joined() { tm capture-pane -p -J -t e2e; }
shows() { grep -qF -- "$1" <<<"$(joined)"; }

reports() { grep -c '^== mod/gameplay.dat, ' <<<"$(joined)" || true; }
has_reports() { [ "$(reports)" -ge "$1" ]; }
wait_until "the first report" 30 has_reports 1
shows "== mod/gameplay.dat, as the watch found it, read at " || fail "the first report's heading"
shows "mod/gameplay.dat: 25 records read, 0 errors, 0 warnings" || fail "the first report"

# save <sed script>: the editor's way, a new file renamed over the old.
save() {
  sed "$1" "$data" >"$work/mod/.gameplay.dat.swp"
  mv "$work/mod/.gameplay.dat.swp" "$work/mod/gameplay.dat"
}
# A file beside it is no save of it.
cp "$data" "$work/mod/other.dat"
save 's/^"Zed",33,35,10,/"Zed",33,35,0,/'
wait_until "the report of the save that adds an error" 30 has_reports 2
shows "== mod/gameplay.dat, save 1, read at " || fail "the second report's heading"
wait_until "the error" 30 shows "mod/gameplay.dat:8:13: error: damage of \"Zed\": 0 must be greater than 0"
wait_until "the summary" 30 shows "mod/gameplay.dat: 25 records read, 1 error, 0 warnings"
save 's/^x//'
wait_until "the report of the save that removes it" 30 has_reports 3
wait_until "the third heading" 30 shows "== mod/gameplay.dat, save 2, read at "
clean_twice() { [ "$(grep -c "25 records read, 0 errors, 0 warnings" <<<"$(joined)")" = 2 ]; }
wait_until "the third report to be clean" 30 clean_twice
[ "$(reports)" = 3 ] || fail "$(reports) reports for two saves"

kill -0 "$(game_pid)" || fail "the watch ended by itself"
tm send-keys -t e2e C-c
status="$(wait_for_exit)"
[ "$status" = 130 ] || fail "Ctrl+C ends the watch with status $status, not by the signal"
cmp -s "$work/stty.before" "$work/stty.after" ||
  fail "terminal settings changed: $(cat "$work/stty.before") -> $(cat "$work/stty.after")"
echo "PASS"
