#!/usr/bin/env bash
# Peak memory (maximum resident set) of benchmarks of one benchmark program, each run alone in its
# own process, in two builds, and the ratio of the second to the first: the smallest peak over the
# rounds. Used by pictures_memory.sh and sound_effects_memory.sh.
#
#   bench/peak_memory.sh PROGRAM OLD_BUILD NEW_BUILD ROUNDS BENCHMARK...
set -euo pipefail

program=${1:?benchmark program, e.g. bench_pictures}
old=${2:?old build folder}
new=${3:?new build folder}
rounds=${4:?rounds}
shift 4

peak() {  # build, benchmark -> smallest peak in MB over the rounds
    local best=
    for ((r = 1; r <= rounds; ++r)); do
        local kb
        kb=$(/usr/bin/time -f %M "$1/bench/$program" --benchmark_filter="^$2\$" \
            --benchmark_min_time=0.01 2>&1 >/dev/null | tail -1)
        if [[ -z $best || $kb -lt $best ]]; then best=$kb; fi
    done
    echo $((best / 1024))
}

printf "%-32s %10s %10s %8s\n" "benchmark (peak RSS)" "old MB" "new MB" "new/old"
for name in "$@"; do
    o=$(peak "$old" "$name")
    n=$(peak "$new" "$name")
    awk -v name="$name" -v o="$o" -v n="$n" 'BEGIN { printf "%-32s %10d %10d %8.3f\n", name, o, n, n / o }'
done
