#!/bin/sh
# The leave dialog in a real window on a virtual X display with a window manager: Escape opens the
# leave panel and "no" closes it; minimising and restoring the window shows the resume panel until
# it is clicked; "yes" ends the process with status 0, the store closed cleanly.
# Usage: leave_dialog_xvfb.sh LULLEN_BINARY. Exits 77 (skipped) without Xvfb, openbox or xdotool.
set -u
bin=$1
for tool in Xvfb openbox xdotool python3; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: no $tool"; exit 77; }
done
tmp=$(mktemp -d)
xpid="" wmpid="" gpid=""
cleanup() {
    for p in $gpid $wmpid $xpid; do kill "$p" 2>/dev/null; done
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*"
    echo "--- the game's log:"
    cat "$tmp/log" 2>/dev/null
    exit 1
}

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xpid=$!
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || fail "Xvfb did not start"
DISPLAY=":$(cat "$tmp/display")"
export DISPLAY
openbox --sm-disable >"$tmp/wm.log" 2>&1 &
wmpid=$!
sleep 1

SDL_AUDIODRIVER=dummy "$bin" --level 1 --consent-base http://127.0.0.1:9/ --promo-base http://127.0.0.1:9/ \
    --data-dir "$tmp/data" --documents-dir "$tmp/docs" --home-dir "$tmp/home" >"$tmp/out" 2>"$tmp/log" &
gpid=$!
win=$(timeout 20 xdotool search --sync --name '^Lullen$' | head -n 1)
[ -n "$win" ] || fail "no game window"
xdotool windowactivate --sync "$win" >/dev/null 2>&1
sleep 2

# Waits until the game's log holds LINE at least N times.
wait_log() {
    for _ in $(seq 100); do
        [ "$(grep -c -F -- "$1" "$tmp/log")" -ge "$2" ] && return 0
        sleep 0.1
    done
    fail "the log never showed \"$1\" $2 time(s)"
}
# Clicks a point of the 1280 × 768 stage (the window is that size, so window units are stage units).
click() {
    xdotool mousemove --window "$win" "$1" "$2" >/dev/null && sleep 0.2 && xdotool click 1
}

xdotool key Escape
wait_log "[LeaveUi] leave panel" 1
click 898 340  # no
wait_log "[LeaveUi] stayed" 1
kill -0 "$gpid" 2>/dev/null || fail "the game ended on no"

xdotool windowminimize --sync "$win"
wait_log "[LeaveUi] resume panel" 1
xdotool windowactivate --sync "$win" >/dev/null 2>&1
sleep 1
[ "$(grep -c -F "[LeaveUi] resumed" "$tmp/log")" -eq 0 ] || fail "the resume panel went without a click"
click 640 340  # the resume panel's OK
wait_log "[LeaveUi] resumed" 1

xdotool key Escape
wait_log "[LeaveUi] leave panel" 2
click 382 340  # yes
for _ in $(seq 100); do kill -0 "$gpid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$gpid" 2>/dev/null && fail "the game did not end on yes"
wait "$gpid"
status=$?
gpid=""
[ "$status" -eq 0 ] || fail "the game ended with status $status"
# A clean close folds the write-ahead log into the store and removes it.
[ -z "$(find "$tmp/data" -name '*-wal' -size +0)" ] || fail "the store's write-ahead log was left behind"
python3 - "$tmp/data" <<'PY' || fail "the store does not hold the language choice"
import glob, sqlite3, sys
files = [f for f in glob.glob(sys.argv[1] + "/*") if not f.endswith(("-wal", "-shm"))]
rows = sqlite3.connect(files[0]).execute("SELECT value FROM entries WHERE store = 'localization'").fetchall()
sys.exit(0 if rows else 1)
PY
echo "passed"
