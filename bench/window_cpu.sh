#!/bin/sh
# CPU share of the game in a real window under Xvfb (no GPU: SDL's software renderer), as a percentage
# of one core, for a scene at rest: the median and range of RUNS runs, each sampling the time all of the
# process's threads spent on a CPU (schedstat, in nanoseconds) over SECONDS_MEASURED seconds after
# SETTLE seconds. Pinned to one core with taskset. The X server's own share is shown beside it.
#   bench/window_cpu.sh BUILD_DIR [lullen arguments...]
# e.g. bench/window_cpu.sh build --level 1      (level 1, only its arrow bobbing)
#      SETTLE=10 bench/window_cpu.sh build      (the menu at rest, after the preloader)
# With SCENES set, each scene is measured in turn and a table of the medians ends the output. A scene is
# `menu` (the game started as a player starts it), a level's number (started with --level N) or `final`:
# the final screen, which only play reaches, so bench/scenarios/final_screen_rest.scn plays level 8 to it
# through the real input path and hands the game to a real window (its `window` line), where it rests on
# the wall clock as a player's game does; SETTLE counts from the moment that window opened.
#      SCENES="menu 1 2 3 12 4 5 6 11 7 8 final" bench/window_cpu.sh build
# LEVELS="1 2 3" is SCENES of levels only.
set -eu
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
runs=${RUNS:-3}
settle=${SETTLE:-4}
seconds=${SECONDS_MEASURED:-10}
cpu=${CPU:-3}
display=:${DISPLAY_NUMBER:-97}
scenes=${SCENES:-${LEVELS:-}}
tmp=$(mktemp -d)
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
sleep 1
# Nanoseconds all threads of a process have run.
oncpu() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f", s}'; }
# Waits until the game's output says its window opened (a scenario's `window` line), at most 300 s.
await_window() {
    n=0
    while ! grep -q "resting in a window" "$tmp/out" 2>/dev/null; do
        kill -0 "$1" 2>/dev/null || { echo "the game ended before its window opened:"; cat "$tmp/err"; exit 1; }
        n=$((n + 1))
        [ $n -le 1500 ] || { echo "no window after 300 s"; exit 1; }
        sleep 0.2
    done
}
# Measures one scene RUNS times and prints each run, the median and the range; WINDOW_LINE=1 when the
# window comes from a scenario's `window` line.
measure() {
    results=""
    i=0
    while [ $i -lt "$runs" ]; do
        DISPLAY=$display SDL_AUDIODRIVER=dummy taskset -c "$cpu" "$build/lullen" --data-dir "$tmp/data" \
            --documents-dir "$tmp/docs" --home-dir "$tmp" "$@" >"$tmp/out" 2>"$tmp/err" &
        pid=$!
        [ "${WINDOW_LINE:-0}" = 1 ] && await_window $pid
        sleep "$settle"
        t0=$(oncpu $pid)
        x0=$(oncpu $xvfb)
        sleep "$seconds"
        t1=$(oncpu $pid)
        x1=$(oncpu $xvfb)
        kill $pid
        wait $pid 2>/dev/null || true
        share=$(awk -v a="$t0" -v b="$t1" -v s="$seconds" 'BEGIN {printf "%.2f", (b - a) / 1e9 / s * 100}')
        xshare=$(awk -v a="$x0" -v b="$x1" -v s="$seconds" 'BEGIN {printf "%.2f", (b - a) / 1e9 / s * 100}')
        echo "run $((i + 1)): $share % of a core (the X server: $xshare %)"
        results="$results $share"
        i=$((i + 1))
    done
    sorted=$(echo "$results" | tr ' ' '\n' | grep . | sort -g)
    median=$(echo "$sorted" | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}')
    range="$(echo "$sorted" | head -n 1)–$(echo "$sorted" | tail -n 1)"
    echo "median: $median % of a core [$range]"
}
if [ -z "$scenes" ]; then
    measure "$@"
    exit 0
fi
table=""
for scene in $scenes; do
    echo "$scene"
    case $scene in
        menu) measure "$@" ;;
        final) WINDOW_LINE=1 measure "$@" --scenario "$here/scenarios/final_screen_rest.scn" --out "$tmp" ;;
        *) measure "$@" --level "$scene" ;;
    esac
    case $scene in
        menu | final) name=$scene ;;
        *) name="level $scene" ;;
    esac
    table="$table
$name: $median % [$range]"
done
echo "$table" | grep .
