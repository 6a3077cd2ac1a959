#!/bin/sh
# Peak resident memory of a scenario played headless: RUNS pinned runs (3 by default), each run's
# peak and the median, in MB of 1000 KB as /usr/bin/time's maximum resident set size gives it.
#   bench/peak_rss.sh BUILD_DIR [SCENARIO]      (default: bench/scenarios/boot_to_level2.scn)
#   CPU=5 RUNS=5 bench/peak_rss.sh build tests/scenarios/game/online.scn
set -eu
build=$1
here=$(cd "$(dirname "$0")/.." && pwd)
scenario=${2:-$here/bench/scenarios/boot_to_level2.scn}
cpu=${CPU:-7}
runs=${RUNS:-3}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
i=0
while [ $i -lt "$runs" ]; do
    SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy /usr/bin/time -o "$tmp/time" -f "%M" taskset -c "$cpu" \
        "$build/lullen" --scenario "$scenario" --out "$tmp/out" >"$tmp/run.txt" 2>&1 ||
        { cat "$tmp/run.txt"; exit 1; }
    cat "$tmp/time" >>"$tmp/peaks"
    i=$((i + 1))
done
sort -n "$tmp/peaks" | awk '{ kb[NR] = $1; printf "run: %.1f MB\n", $1 / 1000 }
    END { printf "median: %.1f MB\n", (NR % 2 ? kb[(NR + 1) / 2] : (kb[NR / 2] + kb[NR / 2 + 1]) / 2) / 1000 }'
