#!/usr/bin/env bash
# The tests a plain user's run meets differently from root's, run again as a
# user of their own (made here if missing) in a test build that root made:
# the unit and window tests (a fighter file it cannot read, a mount namespace
# refused), each e2e test once (one terminal type) and one web test (Chromium
# with its sandbox). Needs root, to make the user; skips, saying why, where
# the machine does not allow it (no useradd, a tree that user cannot read).
#   bash .ci/as_plain_user.sh BUILD-DIR
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build="$(realpath "${1:-build-tests}")"
user=brawl-ci
skip() { echo "as a plain user: skipped: $*"; exit 0; }
[ "$(id -u)" -eq 0 ] || skip "not run as root, so already a plain user's run"
command -v setpriv >/dev/null || skip "setpriv (util-linux) is missing"
if ! id "$user" >/dev/null 2>&1; then
  command -v useradd >/dev/null || skip "useradd (passwd) is missing"
  useradd --create-home --shell /bin/bash --comment "Brawlomatic CI, a plain user" "$user"
fi
as_user() { setpriv --reuid="$user" --regid="$user" --init-groups --reset-env "$@"; }
as_user test -r "$PWD/scripts/test.sh" -a -x "$build/brawl_tests" ||
  skip "$user cannot read $PWD or run $build/brawl_tests"
# CTest keeps its logs in the build's Testing folder: that one is the user's.
mkdir -p "$build/Testing"
chown -R "$user:" "$build/Testing"
jobs="$(nproc)"
# A selection that matches no test (a label or a test renamed) fails, not passes.
as_user ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" -L '^(unit|window)$'
as_user ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" \
  -R '^(e2e\.[a-z_]+_test|web\.pause_test)$'
