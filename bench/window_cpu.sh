#!/bin/sh
# CPU share of the game in a real window under Xvfb (no GPU: Mesa's software GL), as a percentage
# of one core, for a scene at rest: the median of RUNS runs, each sampling the time all of the
# process's threads spent on a CPU (schedstat, in nanoseconds) over SECONDS_MEASURED seconds after
# SETTLE seconds. Pinned to one core with taskset. The X server's own share is shown beside it.
#   bench/window_cpu.sh BUILD_DIR [lullen arguments...]
# e.g. bench/window_cpu.sh build --level 1      (level 1, only its arrow bobbing)
#      SETTLE=9 bench/window_cpu.sh build       (the menu at rest, after the preloader)
# With LEVELS set, each of those levels is measured in turn (its --level N added to the arguments) and a
# table of the medians ends the output:
#      LEVELS="1 2 3 12 4 5 6 11 7 8" bench/window_cpu.sh build
set -eu
build=$1
shift
runs=${RUNS:-3}
settle=${SETTLE:-4}
seconds=${SECONDS_MEASURED:-10}
cpu=${CPU:-3}
display=:${DISPLAY_NUMBER:-97}
tmp=$(mktemp -d)
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
sleep 1
# Nanoseconds all threads of a process have run.
oncpu() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f", s}'; }
# Measures one scene RUNS times and prints each run and the median.
measure() {
    results=""
    i=0
    while [ $i -lt "$runs" ]; do
        DISPLAY=$display SDL_AUDIODRIVER=dummy taskset -c "$cpu" "$build/lullen" --data-dir "$tmp/data" \
            --documents-dir "$tmp/docs" --home-dir "$tmp" "$@" >/dev/null 2>&1 &
        pid=$!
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
    median=$(echo "$results" | tr ' ' '\n' | grep . | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}')
    echo "median: $median % of a core"
}
if [ -z "${LEVELS:-}" ]; then
    measure "$@"
    exit 0
fi
table=""
for level in $LEVELS; do
    echo "level $level"
    measure "$@" --level "$level"
    table="$table
level $level: $median %"
done
echo "$table" | grep .
