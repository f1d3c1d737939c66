#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and UBSan, and runs each.
#   scripts/fuzz.sh [--runs N | --time SECONDS] [--build DIR] [--werror] [TARGET...]
# --runs N     each target tries N inputs from a fixed seed (default: CI's short run, a few
#              seconds each: 20000, or 5000, 2000 and 3000 for the INI, game.ini and SoundFont
#              targets, which write files, and 5000 for the picture reader, which decodes)
# --time S     each target runs for S seconds instead (a longer search)
# --werror     build with warnings as errors (CI)
# Targets: image_group picture ini gbk numbers midi game_ini record sound_font wave_shape (default: all). The
# repository's corpus (fuzz/corpus/<target>) is only read; new inputs go to build-fuzz/corpus/<target>, and an
# input that breaks a check is kept as build-fuzz/crash-* (copy it into the corpus once mended).
set -euo pipefail
cd "$(dirname "$0")/.."

runs="" seconds="" build=build-fuzz werror=OFF
declare -A defaultRuns=([image_group]=20000 [picture]=5000 [ini]=5000 [gbk]=20000 [numbers]=20000 [midi]=20000 [game_ini]=2000 [record]=5000 [sound_font]=3000 [wave_shape]=20000)
targets=()
while (($#)); do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --time) seconds=$2; shift 2 ;;
        --build) build=$2; shift 2 ;;
        --werror) werror=ON; shift ;;
        *) targets+=("$1"); shift ;;
    esac
done
((${#targets[@]})) || targets=(image_group picture ini gbk numbers midi game_ini record sound_font wave_shape)

scripts/install-deps.sh --fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLANVORN_FUZZ=ON \
    -DLANVORN_BUILD_TESTS=OFF -DLANVORN_BUILD_BENCH=OFF -DLANVORN_WERROR=$werror >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"

# A leak is a fault here too; scripts/lsan.supp holds only what a library keeps by design.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for t in "${targets[@]}"; do
    mkdir -p "$build/corpus/$t"
    limit=(-runs="${runs:-${defaultRuns[$t]:-10000}}" -seed=1)
    [[ -n "$seconds" ]] && limit=(-max_total_time="$seconds")
    echo "== fuzz_$t ${limit[*]}"
    # The last lines of libFuzzer's report: runs, coverage (cov), features (ft), corpus size.
    "$build/fuzz/fuzz_$t" "${limit[@]}" -max_len=8192 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/" "$build/corpus/$t" "fuzz/corpus/$t" 2>"$build/fuzz_$t.log" ||
        { tail -40 "$build/fuzz_$t.log"; echo "fuzz_$t found a fault (input kept in $build/)"; exit 1; }
    grep -E '^#[0-9]+ +DONE|^Done|stat::number_of_executed_units|stat::peak_rss' "$build/fuzz_$t.log" | tr '\n' ' '
    echo
done
echo "fuzz: ${#targets[@]} passed, 0 failed"
