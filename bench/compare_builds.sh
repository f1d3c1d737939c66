#!/usr/bin/env bash
# One Google Benchmark program of two builds (say, main before a change and after it) run in turn
# on one core, several rounds, so that a busy machine slows both alike; prints each benchmark's
# median CPU time per build and the ratio of the second build to the first.
#
#   bench/compare_builds.sh OLD_BUILD NEW_BUILD [PROGRAM] [FILTER] [ROUNDS] [CORE]
#   (defaults: bench_headless_hands, all of its benchmarks, 7 rounds, core 5)
#
# Example: bench/compare_builds.sh /tmp/old-build build bench_headless_hands 'scoredHand$'
set -euo pipefail

old=${1:?old build folder}
new=${2:?new build folder}
program=${3:-bench_headless_hands}
filter=${4:-.}
rounds=${5:-7}
core=${6:-5}

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

for ((r = 1; r <= rounds; ++r)); do
    for side in old new; do
        dir=$old
        [[ $side == new ]] && dir=$new
        # Console lines: name, time, unit, CPU time, unit, iterations, counters.
        taskset -c "$core" "$dir/bench/$program" --benchmark_filter="$filter" --benchmark_color=false \
            2>/dev/null | awk -v side="$side" '$1 ~ /^BM_/ && $5 ~ /s$/ { print side, $1, $4, $5 }' >>"$out/runs"
    done
done

# side name cpu_time unit -> per benchmark: median old, median new, new/old
awk '
    { key = $2; unit[key] = $4; n[$1, key]++; t[$1, key, n[$1, key]] = $3; names[key] = 1 }
    function median(side, key,    i, j, m, v, tmp) {
        m = n[side, key]
        for (i = 1; i <= m; ++i) v[i] = t[side, key, i]
        for (i = 1; i <= m; ++i)
            for (j = i + 1; j <= m; ++j)
                if (v[j] < v[i]) { tmp = v[i]; v[i] = v[j]; v[j] = tmp }
        return (m % 2) ? v[(m + 1) / 2] : (v[m / 2] + v[m / 2 + 1]) / 2
    }
    END {
        printf "%-28s %12s %12s %8s\n", "benchmark (CPU, median)", "old", "new", "new/old"
        for (key in names) {
            o = median("old", key); w = median("new", key)
            printf "%-28s %9.1f %-2s %9.1f %-2s %8.3f\n", key, o, unit[key], w, unit[key], w / o
        }
    }' "$out/runs"
