#!/usr/bin/env bash
# Peak memory (maximum resident set) of each benchmark of bench_sound_effects run alone in its
# own process (one iteration or a few), in two builds, and the ratio of the second to the first;
# then the address space (VmSize at the end, VmPeak) that BM_overclaimingClicks reports.
#
#   bench/sound_effects_memory.sh OLD_BUILD NEW_BUILD [ROUNDS]
set -euo pipefail
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
old=${1:?old build folder}
new=${2:?new build folder}
"$(dirname "$0")/peak_memory.sh" bench_sound_effects "$old" "$new" "${3:-3}" \
    BM_cardClick/ordinary BM_cardClick/long8kHz BM_cardClick/oneHertz BM_fourClicks/ordinary \
    BM_fourClicks/long8kHz BM_fourClicks/oneHertz BM_cardClick/highRate8bit BM_rewrittenClicks

counter() {  # build, counter -> its value in the CSV of BM_overclaimingClicks
    "$1/bench/bench_sound_effects" --benchmark_filter='^BM_overclaimingClicks$' --benchmark_min_time=0.01 \
        --benchmark_format=csv 2>/dev/null |
        awk -F, -v name="$2" '{ gsub(/"/, "") } NR == 1 { for (i = 1; i <= NF; ++i) if ($i == name) c = i }
                              NR == 2 && c { printf "%d", $c }'
}
printf "\n%-32s %10s %10s %8s\n" "BM_overclaimingClicks" "old MB" "new MB" "new/old"
for name in vmSizeMB vmPeakMB; do
    o=$(counter "$old" $name)
    n=$(counter "$new" $name)
    awk -v name="$name" -v o="$o" -v n="$n" 'BEGIN { printf "%-32s %10d %10d %8.3f\n", name, o, n, n / o }'
done
