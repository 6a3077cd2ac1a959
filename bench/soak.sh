#!/bin/sh
# Soak: the whole game played again and again in one headless process, every frame drawn (the
# frame-time harness plays it), its resident memory sampled.
# The offline whole-game scenario is played once from the first start; then its part from level 1 to
# the replay into level 1 repeats until MINUTES of wall time are up (the manual clock runs a play of
# about 170 s of game time in well under a second). Prints the samples' summary: the resident size
# after the first minute's warm-up, at the end, the largest, and the growth between them.
#   bench/soak.sh BUILD_DIR                (30 minutes)
#   SHORT=1 bench/soak.sh build            (1 minute)
#   MINUTES=12 SAMPLE=2 CPU=11 bench/soak.sh build
# SAMPLES=FILE keeps the samples (seconds, resident KB), to see whether a growth levels off.
set -eu
build=$1
here=$(cd "$(dirname "$0")/.." && pwd)
minutes=${MINUTES:-30}
[ -n "${SHORT:-}" ] && minutes=1
sample=${SAMPLE:-1}
cpu=${CPU:-10}
tmp=$(mktemp -d)
trap '[ -n "$pid" ] && kill -KILL $pid 2>/dev/null; rm -rf "$tmp"' EXIT
pid=
source=$here/tests/scenarios/levels/whole_game_offline.scn
scenario=$tmp/soak.scn
# Pictures and the play counts of the first two starts are left out; every round ends where the next
# begins (level 1 shown after the start page's play button).
first=$(grep -n '^# Level 1\.' "$source" | cut -d: -f1)
{
    head -n $((first - 1)) "$source" | grep -v '^snap '
    echo "repeat 1000000000"
    tail -n +"$first" "$source" | grep -v -e '^snap ' -e '^expect host.countPlay'
    echo "done"
} >"$scenario"
# Played by the frame-time harness, so every frame of every replay is drawn as on screen (its frame
# records are not kept, so the resident size is the game's).
LULLEN_FRAMES_SCENARIO=$scenario LULLEN_FRAMES_RECORD=0 SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy taskset -c "$cpu" \
    "$build/bench/tour_frames_bench" --benchmark_filter=from_env_headless >"$tmp/run.txt" 2>&1 &
pid=$!
end=$(($(date +%s) + minutes * 60))
start=$(date +%s)
: >"$tmp/rss"
while [ "$(date +%s)" -lt "$end" ] && kill -0 $pid 2>/dev/null; do
    rss=$(awk '/^VmRSS/ {print $2}' /proc/$pid/status 2>/dev/null || true)
    [ -n "$rss" ] && echo "$(($(date +%s) - start)) $rss" >>"$tmp/rss"
    sleep "$sample"
done
if ! kill -0 $pid 2>/dev/null; then
    wait $pid && status=0 || status=$?
    echo "the game stopped early (status $status):"
    tail -n 5 "$tmp/run.txt"
    exit 1
fi
# A scenario run does not stop on SIGTERM (it reads no window events).
kill -KILL $pid
wait $pid 2>/dev/null || true
pid=
[ -n "${SAMPLES:-}" ] && cp "$tmp/rss" "$SAMPLES"
# The warm-up is the first minute, or the first tenth of a shorter run.
warm=$((minutes * 60 / 10))
[ "$warm" -gt 60 ] && warm=60
awk -v warm="$warm" '
    { t[NR] = $1; r[NR] = $2; if ($2 > max) max = $2 }
    $1 >= warm && after == "" { after = $2; at = $1 }
    END {
        last = r[NR]
        printf "samples: %d over %d s\n", NR, t[NR]
        printf "resident after the warm-up (%d s): %.1f MB\n", at, after / 1024
        printf "resident at the end: %.1f MB, largest: %.1f MB\n", last / 1024, max / 1024
        span = t[NR] - at
        rate = span > 0 ? (last - after) / 1024 / (span / 60) : 0
        printf "growth after the warm-up: %+.1f MB (%+.2f MB a minute)\n", (last - after) / 1024, rate
    }' "$tmp/rss"
