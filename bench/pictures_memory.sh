#!/usr/bin/env bash
# Peak memory (maximum resident set) of each benchmark of bench_pictures run alone in its own
# process, in two builds, and the ratio of the second to the first. BM_decode/0 and /1 decode a
# normal background and a normal portrait: the costly files' figures are read against them.
#
#   bench/pictures_memory.sh OLD_BUILD NEW_BUILD [ROUNDS]
set -euo pipefail

old=${1:?old build folder}
new=${2:?new build folder}
rounds=${3:-3}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

peak() {  # build, benchmark -> smallest peak in MB over the rounds
    local best=
    for ((r = 1; r <= rounds; ++r)); do
        local kb
        kb=$(/usr/bin/time -f %M "$1/bench/bench_pictures" --benchmark_filter="^$2\$" \
            --benchmark_min_time=0.01 2>&1 >/dev/null | tail -1)
        if [[ -z $best || $kb -lt $best ]]; then best=$kb; fi
    done
    echo $((best / 1024))
}

printf "%-32s %10s %10s %8s\n" "benchmark (peak RSS)" "old MB" "new MB" "new/old"
for name in BM_editorOpening/18 BM_editorOpening/1000 BM_editorOpening/10000 BM_editorOpeningPhotos \
    BM_customBackground BM_editorOpeningPngPhotos BM_editorOpeningCostly/{0..3} BM_customBackgroundProgressive \
    BM_decode/{0..11}; do
    o=$(peak "$old" "$name")
    n=$(peak "$new" "$name")
    awk -v name="$name" -v o="$o" -v n="$n" 'BEGIN { printf "%-32s %10d %10d %8.3f\n", name, o, n, n / o }'
done
