#!/usr/bin/env bash
# Peak memory (maximum resident set) of each benchmark of bench_sound_effects run alone in its
# own process (one iteration or a few), in two builds, and the ratio of the second to the first.
#
#   bench/sound_effects_memory.sh OLD_BUILD NEW_BUILD [ROUNDS]
set -euo pipefail

old=${1:?old build folder}
new=${2:?new build folder}
rounds=${3:-3}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

peak() {  # build, benchmark -> smallest peak in MB over the rounds
    local best=
    for ((r = 1; r <= rounds; ++r)); do
        local kb
        kb=$(/usr/bin/time -f %M "$1/bench/bench_sound_effects" --benchmark_filter="^$2\$" \
            --benchmark_min_time=0.01 2>&1 >/dev/null | tail -1)
        if [[ -z $best || $kb -lt $best ]]; then best=$kb; fi
    done
    echo $((best / 1024))
}

printf "%-32s %10s %10s %8s\n" "benchmark (peak RSS)" "old MB" "new MB" "new/old"
for name in BM_cardClick/ordinary BM_cardClick/long8kHz BM_cardClick/oneHertz BM_fourClicks/ordinary \
    BM_fourClicks/long8kHz BM_fourClicks/oneHertz; do
    o=$(peak "$old" "$name")
    n=$(peak "$new" "$name")
    awk -v name="$name" -v o="$o" -v n="$n" 'BEGIN { printf "%-32s %10d %10d %8.3f\n", name, o, n, n / o }'
done
