#!/usr/bin/env bash
# How long the game takes from exec to "table shown and idle" on a warm start, and how much
# memory it holds then, against a bare Qt window measured the same way.
#
#   bench/startup_time.sh [BUILD_DIR] [RUNS]      (defaults: build, 21)
#
# One Xvfb serves every run, so starting the X server is not counted. Each run is a whole
# process: exec, loading the libraries, Qt and X set-up, the table, the first paint and the
# first activation; at that point the game ends itself at once (no clean-up) because the script
# sets LANVORN_EXIT_WHEN_IDLE=1 (a hook for this script only); the bare window
# (bench/startup/bare_window.cpp, built here with the system's Qt) ends the same way.
# The game runs from a copy of its program folder, started once first so that game.ini exists
# (a warm start: no welcome box) and the files are in the page cache. Three kinds of run are
# interleaved so that a busy machine slows them alike: the bare window, the bare window with a
# menu bar and text (which loads the fonts, as the game must), the game with music off, the
# game with music on (SDL's dummy audio driver unless SDL_AUDIODRIVER is set, so the SoundFont
# is loaded and the music really renders; "idle" then includes starting the music), and the
# same once more ended right after the table's first paint (LANVORN_EXIT_WHEN_IDLE=painted):
# when the player first sees the table.
# Reported: median and min-max of the wall time, the median CPU time (with perf) and the
# median peak RSS.
set -euo pipefail

if [[ "${1:-}" == --inner ]]; then
    shift
    work=$1 runs=$2
    game=$work/game/lanvorn bare=$work/bare_window
    export LANVORN_EXIT_WHEN_IDLE=1
    export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
    ini=$work/game/game.ini

    setMusic() { sed -i "s/^play=.*/play=$1\r/" "$ini"; }

    # One run: wall time (ms, from bash's clock), peak RSS (kB, from time) and, when perf is
    # installed, the CPU time (task-clock, ms), which a machine busy with other work disturbs
    # less than the wall time.
    runOnce() {
        local out=$1
        shift
        local t0 t1 cpu=-
        local measure=(/usr/bin/time -f %M -o "$work/rss")
        if command -v perf >/dev/null; then
            measure=(perf stat -x, -e task-clock -o "$work/cpu" "${measure[@]}")
        fi
        t0=$EPOCHREALTIME
        "${measure[@]}" "$@" >/dev/null 2>"$work/stderr" || {
            echo "run failed: $*" >&2
            cat "$work/stderr" >&2
            exit 1
        }
        t1=$EPOCHREALTIME
        [[ -s "$work/cpu" ]] && cpu=$(awk -F, '/task-clock/ { printf "%.1f", $1 }' "$work/cpu")
        echo "$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", (b - a) * 1000 }') $(tail -1 "$work/rss") $cpu" >>"$out"
    }

    # The first start writes game.ini (and shows the welcome, which the hook ends too).
    "$game" >/dev/null 2>&1
    grep -q '^play=' "$ini" || { echo "game.ini was not written" >&2; exit 1; }
    # Warm the page cache and the font cache.
    for _ in 1 2 3; do
        runOnce "$work/warm" "$bare"
        setMusic 0
        runOnce "$work/warm" "$game"
        setMusic 1
        runOnce "$work/warm" "$game"
    done
    : >"$work/bare.txt" >"$work/text.txt" >"$work/off.txt" >"$work/on.txt" >"$work/onpaint.txt"
    for ((i = 0; i < runs; ++i)); do
        runOnce "$work/bare.txt" "$bare"
        runOnce "$work/text.txt" "$bare" --text
        setMusic 0
        runOnce "$work/off.txt" "$game"
        setMusic 1
        runOnce "$work/on.txt" "$game"
        LANVORN_EXIT_WHEN_IDLE=painted runOnce "$work/onpaint.txt" "$game"
    done

    median() { sort -n | awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); print (NR % 2) ? v[m] : (v[m] + v[m + 1]) / 2 }'; }
    summary() {
        local t rss cpu
        t=$(cut -d' ' -f1 "$1" | median)
        rss=$(cut -d' ' -f2 "$1" | median)
        cpu=$(cut -d' ' -f3 "$1" | grep -v -- - | median)
        sort -n "$1" | awk -v what="$2" -v t="$t" -v rss="$rss" -v cpu="${cpu:--}" '
            NR == 1 { lo = $1 } { hi = $1 }
            END { printf "%-18s median %6.1f ms   min %6.1f   max %6.1f   CPU %6s ms   peak RSS %5.1f MB   (%d runs)\n",
                         what, t, lo, hi, cpu, rss / 1024, NR }'
    }
    summary "$work/bare.txt" "bare Qt window"
    summary "$work/text.txt" "bare, menu + text"
    summary "$work/off.txt" "game, music off"
    summary "$work/on.txt" "game, music on"
    summary "$work/onpaint.txt" "  on, 1st paint"
    exit 0
fi

cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-21}
[[ -x "$build/game/lanvorn" ]] || { echo "no $build/game/lanvorn: build first (scripts/build.sh $build)" >&2; exit 1; }
for tool in xvfb-run /usr/bin/time c++ pkg-config; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh, apt-get install time)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$build/game" "$work/game"
rm -f "$work/game/game.ini"
# shellcheck disable=SC2046
c++ -std=c++20 -O2 -fPIC bench/startup/bare_window.cpp -o "$work/bare_window" $(pkg-config --cflags --libs Qt6Widgets)

echo "warm start to shown and idle, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inner "$work" "$runs"
