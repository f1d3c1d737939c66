#!/usr/bin/env bash
# Peak memory (maximum resident set) of each benchmark of bench_sound_effects run alone in its
# own process (one iteration or a few), in two builds, and the ratio of the second to the first;
# then what stays resident after a click on the 192 kHz effect (its counter rssMB) and the
# address space (VmSize at the end, VmPeak) that BM_overclaimingClicks reports.
#
#   bench/sound_effects_memory.sh OLD_BUILD NEW_BUILD [ROUNDS]
set -euo pipefail
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
old=${1:?old build folder}
new=${2:?new build folder}
"$(dirname "$0")/peak_memory.sh" bench_sound_effects "$old" "$new" "${3:-3}" \
    BM_cardClick/ordinary BM_cardClick/long8kHz BM_cardClick/oneHertz BM_fourClicks/ordinary \
    BM_fourClicks/long8kHz BM_fourClicks/oneHertz BM_cardClick/highRate8bit BM_rewrittenClicks

counter() {  # build, benchmark, counter -> the counter's value in the benchmark's CSV
    "$1/bench/bench_sound_effects" --benchmark_filter="^$2\$" --benchmark_min_time=0.01 \
        --benchmark_format=csv 2>/dev/null |
        awk -F, -v name="$3" '{ gsub(/"/, "") } NR == 1 { for (i = 1; i <= NF; ++i) if ($i == name) c = i }
                              NR == 2 && c { printf "%d", $c }'
}
printf "\n%-40s %10s %10s %8s\n" "counter of the benchmark" "old MB" "new MB" "new/old"
for pair in BM_cardClick/highRate8bit:rssMB BM_overclaimingClicks:vmSizeMB BM_overclaimingClicks:vmPeakMB; do
    o=$(counter "$old" "${pair%%:*}" "${pair##*:}")
    n=$(counter "$new" "${pair%%:*}" "${pair##*:}")
    awk -v name="$pair" -v o="$o" -v n="$n" 'BEGIN { printf "%-40s %10d %10d %8.3f\n", name, o, n, n / o }'
done
