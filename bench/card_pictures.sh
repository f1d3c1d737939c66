#!/usr/bin/env bash
# The card pictures' steps of bench_card_pictures (the login's card back, the first deal, a
# later deal, opening the appearance dialog) in two builds, say main before a change and after
# it, each step in its own process so that none inherits the pictures another one kept. For
# the card-size pictures and square ones of 4000 and 5600 pixels: the time of the step, the
# memory it added (peak resident set during the step above what the process held before it),
# and the second build against the first. Each figure is the median of ROUNDS runs, the two
# builds taking turns so that a busy machine slows both alike.
#
#   bench/card_pictures.sh OLD_BUILD NEW_BUILD [ROUNDS] [CORE]      (defaults: 3 rounds, core 5)
set -euo pipefail

old=${1:?old build folder}
new=${2:?new build folder}
rounds=${3:-3}
core=${4:-5}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# build, step, size -> "milliseconds addedMB"
run() {
    taskset -c "$core" "$1/bench/bench_card_pictures" --benchmark_filter="^BM_$2/$3/" \
        --benchmark_out="$out" --benchmark_out_format=csv >/dev/null 2>&1
    awk -F, '
        /^name,/ { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); col[$i] = i }; next }
        col["name"] && $1 ~ /BM_/ { print $col["real_time"], $col["addedMB"] }' "$out"
}

printf "%-12s %-10s %11s %11s %8s %10s %10s\n" step pictures "old ms" "new ms" new/old "old +MB" "new +MB"
for step in login firstDeal laterDeal appearance; do
    for size in 0 4000 5600; do
        runs=()
        for ((r = 1; r <= rounds; ++r)); do
            runs+=("old $(run "$old" "$step" "$size")" "new $(run "$new" "$step" "$size")")
        done
        # side time memory lines -> the medians of each side
        read -r ot om nt nm < <(printf "%s\n" "${runs[@]}" | awk '
            function median(a, n,    i, j, t) {
                for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
                return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
            }
            { k = ++n[$1]; t[$1, k] = $2; m[$1, k] = $3 }
            END {
                for (s = 1; s <= 2; ++s) {
                    side = s == 1 ? "old" : "new"
                    delete a; delete b
                    for (i = 1; i <= n[side]; ++i) { a[i] = t[side, i]; b[i] = m[side, i] }
                    printf "%s %s ", median(a, n[side]), median(b, n[side])
                }
                print ""
            }')
        awk -v s="$step" -v z="$size" -v ot="$ot" -v nt="$nt" -v om="$om" -v nm="$nm" 'BEGIN {
            printf "%-12s %-10s %11.2f %11.2f %8.3f %10.1f %10.1f\n", s, z == 0 ? "card size" : z "^2",
                ot, nt, nt / ot, om, nm }'
    done
done
