# The man page renders without a warning at 80 columns, carries the version
# being built, names every option that --help lists, and shows the same
# options in its SYNOPSIS.
#   bash man_page_test.sh <man-page> <brawlomatic> <version>
# Uses man (man-db) where it is installed, else groff; exits 77 (skipped)
# where neither is.
set -euo pipefail
page="$1"
game="$2"
version="$3"
export LC_ALL=C.UTF-8
if command -v man >/dev/null; then
  echo "rendering with: MANWIDTH=80 man --warnings -l"
  render() { MANWIDTH=80 man --warnings -l "$page"; }
elif command -v groff >/dev/null; then
  echo "rendering with: groff -man -Tutf8 -ww (man is not installed)"
  render() { groff -man -Tutf8 -ww -rLL=80n -P-cbou "$page"; }
else
  echo "SKIP: neither man nor groff is installed (Debian packages man-db, groff-base)"
  exit 77
fi
failed=0
text="$(render 2>"${TMPDIR:-/tmp}/brawl-man-$$.err")" || { echo "FAIL: the page does not render" >&2; failed=1; }
warnings="$(cat "${TMPDIR:-/tmp}/brawl-man-$$.err")"
rm -f "${TMPDIR:-/tmp}/brawl-man-$$.err"
[ -z "$warnings" ] || { echo "FAIL: rendering warns:"$'\n'"$warnings" >&2; failed=1; }
# Every section, in the order man-pages(7) gives (KEYS, the game's own, with
# the description); SEE ALSO names the programs and pages the game works with.
sections=(NAME SYNOPSIS DESCRIPTION KEYS OPTIONS "EXIT STATUS" ENVIRONMENT FILES NOTES BUGS
  AUTHORS "SEE ALSO")
for section in "${sections[@]}"; do
  grep -qx "$section" <<<"$text" || { echo "FAIL: the page has no $section section" >&2; failed=1; }
done
shown="$(grep -xE '[A-Z][A-Z ]+' <<<"$text" | tr '\n' '|')"
[ "$shown" = "$(printf '%s|' "${sections[@]}")" ] ||
  { echo "FAIL: the sections are, in order: $shown" >&2; failed=1; }
for page_named in 'asciinema(1)' 'tmux(1)' 'terminfo(5)'; do
  sed -n '/^SEE ALSO$/,$p' <<<"$text" | grep -qF "$page_named" ||
    { echo "FAIL: SEE ALSO does not name $page_named" >&2; failed=1; }
done
grep -q "^\.TH BRAWLOMATIC 6 .*\"Brawlomatic $version\"" "$page" ||
  { echo "FAIL: the page's title line does not carry version $version" >&2; failed=1; }
wide="$(while IFS= read -r line; do [ "${#line}" -le 80 ] || echo "$line"; done <<<"$text")"
[ -z "$wide" ] || { echo "FAIL: rendered lines wider than 80 columns:"$'\n'"$wide" >&2; failed=1; }
# Every option of --help, long and short, in the page; a --help that lists
# none would leave nothing to check.
options="$("$game" --help | grep -oE -- '(^|[ ,])--?[A-Za-z][-A-Za-z]*' | tr -d ' ,' | sort -u)"
[ "$(wc -w <<<"$options")" -ge 10 ] ||
  { echo "FAIL: --help lists only these options: $options" >&2; failed=1; }
for option in $options; do
  grep -qF -- "$option" <<<"$text" || { echo "FAIL: the page does not name $option" >&2; failed=1; }
done
# The SYNOPSIS shows exactly the options --help lists, no fewer and none that
# the program does not know.
synopsis="$(sed -n '/^SYNOPSIS$/,/^DESCRIPTION$/p' <<<"$text")"
synopsis_options="$(grep -oE -- '(^|[][ |,])--?[A-Za-z][-A-Za-z]*' <<<"$synopsis" | tr -d '][ |,' | sort -u)"
missing="$(comm -23 <(echo "$options") <(echo "$synopsis_options"))"
[ -z "$missing" ] || { echo "FAIL: the SYNOPSIS lacks options --help lists: "$missing >&2; failed=1; }
unknown="$(comm -13 <(echo "$options") <(echo "$synopsis_options"))"
[ -z "$unknown" ] || { echo "FAIL: the SYNOPSIS shows options --help does not list: "$unknown >&2; failed=1; }
[ "$failed" = 0 ] && echo "PASS"
exit "$failed"
