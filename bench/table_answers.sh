#!/usr/bin/env bash
# bench_table_answers in two builds, say main before a change and after it: for the card groups
# the build lays out, groups of 16-bit 2730 x 2730 PNGs and groups of 4000 x 4000 PNGs, the
# longest stretch the table does not answer input from the login through the first deal, the
# longest while the window is built, the deal's own handler, the time until every card shows its
# picture, the processor time of the run (all threads) and the process's peak resident memory.
# Each figure is the median of ROUNDS runs, each run its own process, the two builds taking turns
# so that a busy machine slows both alike. CORES (a taskset list, e.g. 4-7) keeps the runs on
# those cores; by default they run where the system puts them. CARD_GROUPS="0 2" runs only
# those groups (0 the build's, 1 the 16-bit PNGs, 2 the 4000 x 4000 PNGs).
#
#   bench/table_answers.sh OLD_BUILD NEW_BUILD [ROUNDS] [CORES]      (default: 3 rounds)
set -euo pipefail

old=${1:?old build folder}
new=${2:?new build folder}
rounds=${3:-3}
cores=${4:-}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# build, groups -> "busy startMs dealMs shownMs cpuS peakMB"
run() {
    local pin=()
    [[ -n $cores ]] && pin=(taskset -c "$cores")
    "${pin[@]}" "$1/bench/bench_table_answers" --benchmark_filter="^BM_firstDealBusy/$2/" \
        --benchmark_out="$out" --benchmark_out_format=csv >/dev/null 2>&1
    awk -F, '
        /^name,/ { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); col[$i] = i }; next }
        col["name"] && $1 ~ /BM_/ { print $col["real_time"], $col["startMs"], $col["dealMs"], $col["shownMs"], $col["cpuS"], $col["peakMB"] }' "$out"
}

printf "%-11s %-5s %9s %9s %9s %9s %9s %9s\n" groups build "busy ms" "start ms" "deal ms" "shown ms" "cpu s" "peak MB"
for groups in ${CARD_GROUPS:-0 1 2}; do
    name=$(case $groups in 0) echo shipped ;; 1) echo png16 ;; 2) echo 4000^2 ;; esac)
    runs=()
    for ((r = 1; r <= rounds; ++r)); do
        runs+=("old $(run "$old" "$groups")" "new $(run "$new" "$groups")")
    done
    printf "%s\n" "${runs[@]}" | awk -v name="$name" '
        function median(side, c,    i, j, m, v, t) {
            m = n[side]
            for (i = 1; i <= m; ++i) v[i] = f[side, i, c]
            for (i = 1; i <= m; ++i) for (j = i + 1; j <= m; ++j) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
            return (m % 2) ? v[(m + 1) / 2] : (v[m / 2] + v[m / 2 + 1]) / 2
        }
        { k = ++n[$1]; for (c = 2; c <= 7; ++c) f[$1, k, c] = $c }
        END {
            for (s = 1; s <= 2; ++s) {
                side = s == 1 ? "old" : "new"
                printf "%-11s %-5s %9.0f %9.0f %9.0f %9.0f %9.2f %9.0f\n", name, side, median(side, 2),
                    median(side, 3), median(side, 4), median(side, 5), median(side, 6), median(side, 7)
            }
            printf "%-11s %-5s %9.3f\n", name, "n/o", median("new", 2) / median("old", 2)
        }'
done
