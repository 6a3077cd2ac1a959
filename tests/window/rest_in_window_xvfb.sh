#!/bin/sh
# A scenario's `window` line in a real window on a virtual X display: the game the scenario brought up
# goes on there on the wall clock until SIGTERM, then the scenario's last lines pass and it ends with 0.
# Usage: rest_in_window_xvfb.sh LULLEN_BINARY. Exits 77 (skipped) without Xvfb.
set -u
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
command -v Xvfb >/dev/null 2>&1 || { echo "skipped: no Xvfb"; exit 77; }
tmp=$(mktemp -d)
xpid="" gpid=""
cleanup() {
    for p in $gpid $xpid; do kill "$p" 2>/dev/null; done
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*"
    echo "--- the game's output:"
    cat "$tmp/out" "$tmp/log" 2>/dev/null
    exit 1
}

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xpid=$!
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || fail "Xvfb did not start"

DISPLAY=":$(cat "$tmp/display")" SDL_AUDIODRIVER=dummy "$bin" --scenario "$here/rest_in_window.scn" \
    --out "$tmp" >"$tmp/out" 2>"$tmp/log" &
gpid=$!
for _ in $(seq 600); do grep -q "resting in a window" "$tmp/out" && break; sleep 0.1; done
grep -q "resting in a window" "$tmp/out" || fail "the window never came"
sleep 2
kill -TERM "$gpid"
wait "$gpid"
status=$?
gpid=""
[ "$status" -eq 0 ] || fail "exit status $status"
echo "passed"
