#!/usr/bin/env bash
# How long the game takes from exec to its table's first paint and to "shown and idle" on a warm
# start, and how much memory and CPU it holds once settled, with music off and on, against a bare
# Qt window with a menu bar and text measured the same way in the same run.
#
#   bench/startup_time.sh [BUILD_DIR] [RUNS]      (defaults: build, 21)
#
# One Xvfb serves every run, so starting the X server is not counted. Each timed run is the
# program itself started by this shell, with no wrapper process inside the timed span: the wall
# time is bash's clock around fork, exec and wait, the CPU time the child's own user and system
# time (bash's time keyword, from the kernel's accounting of the reaped child). The program ends
# itself at once (no clean-up) at the moment measured: LANVORN_EXIT_WHEN_IDLE=painted right after
# the first paint has reached the screen, =1 once it is shown, activated and idle (a hook for this
# script only). The bare window (bench/startup/bare_window.cpp, built here with the system's Qt)
# ends the same way. The game runs from a copy of its program folder, started once first so that
# game.ini exists (a warm start: no welcome box) and the files are in the page cache; the kinds of
# run are interleaved so that a busy machine slows them alike. Music plays through SDL's dummy
# driver unless SDL_AUDIODRIVER is set, so the SoundFont is loaded and the music really renders.
# Memory and CPU once settled: each program runs without the hook for SETTLE seconds (default 3),
# then its resident set and CPU time so far are read from /proc; the CPU it spends in the next
# WINDOW seconds (default 2; music on: while a tune plays) is read too, and it is ended.
# BASE_BUILD=<build dir> adds the settled runs of another build (say, main before a change) with
# music on and off, interleaved with these, for a before-and-after of one run.
set -euo pipefail

if [[ "${1:-}" == --inner ]]; then
    shift
    work=$1 runs=$2 settle=$3 window=$4
    game=$work/game/lanvorn bare=$work/bare_window base=$work/base/lanvorn
    export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
    ini=$work/game/game.ini
    TIMEFORMAT='%3R %3U %3S'

    setMusic() {
        sed -i "s/^play=.*/play=$1\r/" "$ini"
        [[ ! -d $work/base ]] || cp "$ini" "$work/base/game.ini"
    }

    # One timed run: appends "wall-ms cpu-ms" to the file $1; $2 is the hook's value.
    runOnce() {
        local out=$1 hook=$2 times
        shift 2
        times=$({ time LANVORN_EXIT_WHEN_IDLE=$hook "$@" >/dev/null 2>"$work/stderr"; } 2>&1) || {
            echo "run failed: $*" >&2
            cat "$work/stderr" >&2
            exit 1
        }
        awk '{ printf "%.1f %.1f\n", $1 * 1000, ($2 + $3) * 1000 }' <<<"$times" >>"$out"
    }

    # One settled run: appends "rss-kB cpu-ms window-cpu-ms" after $settle seconds without the
    # hook, the last being the CPU spent in the $window seconds after that.
    settleOnce() {
        local out=$1 pid rss ticks later hz
        shift
        env -u LANVORN_EXIT_WHEN_IDLE "$@" >/dev/null 2>&1 &
        pid=$!
        sleep "$settle"
        rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
        # utime and stime: fields 14 and 15, after the name in parentheses.
        ticks=$(sed 's/.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }')
        sleep "$window"
        later=$(sed 's/.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }')
        kill "$pid"
        wait "$pid" 2>/dev/null || true
        hz=$(getconf CLK_TCK)
        awk -v r="$rss" -v t="$ticks" -v l="$later" -v hz="$hz" 'BEGIN { printf "%d %.0f %.0f\n", r, t * 1000 / hz, (l - t) * 1000 / hz }' >>"$out"
    }

    # The first start writes game.ini (and shows the welcome, which the hook ends too).
    LANVORN_EXIT_WHEN_IDLE=1 "$game" >/dev/null 2>&1
    grep -q '^play=' "$ini" || { echo "game.ini was not written" >&2; exit 1; }
    # Warm the page cache and the font cache.
    for _ in 1 2 3; do
        runOnce "$work/warm" 1 "$bare" --text
        setMusic 0
        runOnce "$work/warm" 1 "$game"
        setMusic 1
        runOnce "$work/warm" 1 "$game"
    done
    for f in floor-paint off-paint on-paint floor-idle off-idle on-idle; do : >"$work/$f.txt"; done
    for ((i = 0; i < runs; ++i)); do
        runOnce "$work/floor-paint.txt" painted "$bare" --text
        setMusic 0
        runOnce "$work/off-paint.txt" painted "$game"
        setMusic 1
        runOnce "$work/on-paint.txt" painted "$game"
        runOnce "$work/floor-idle.txt" 1 "$bare" --text
        setMusic 0
        runOnce "$work/off-idle.txt" 1 "$game"
        setMusic 1
        runOnce "$work/on-idle.txt" 1 "$game"
    done
    kinds=(floor off on)
    [[ ! -x $base ]] || kinds+=(base-off base-on)
    for f in "${kinds[@]}"; do : >"$work/$f-settled.txt"; done
    for _ in 1 2 3; do
        settleOnce "$work/floor-settled.txt" "$bare" --text
        setMusic 0
        settleOnce "$work/off-settled.txt" "$game"
        [[ ! -x $base ]] || settleOnce "$work/base-off-settled.txt" "$base"
        setMusic 1
        settleOnce "$work/on-settled.txt" "$game"
        [[ ! -x $base ]] || settleOnce "$work/base-on-settled.txt" "$base"
    done

    median() { sort -n | awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); print (NR % 2) ? v[m] : (v[m] + v[m + 1]) / 2 }'; }
    col() { cut -d' ' -f"$2" "$work/$1.txt" | median; }
    line() {
        local f=$1 what=$2
        sort -n "$work/$f.txt" | awk -v what="$what" -v t="$(col "$f" 1)" -v cpu="$(col "$f" 2)" '
            NR == 1 { lo = $1 } { hi = $1 }
            END { printf "%-24s median %6.1f ms   min %6.1f   max %6.1f   CPU %6.1f ms   (%d runs)\n",
                         what, t, lo, hi, cpu, NR }'
    }
    echo "From exec to the first paint:"
    line floor-paint "  floor (menu + text)"
    line off-paint "  game, music off"
    line on-paint "  game, music on"
    echo "From exec to shown and idle:"
    line floor-idle "  floor (menu + text)"
    line off-idle "  game, music off"
    line on-idle "  game, music on"
    echo "Settled after ${settle} s (median of 3; MB are 1024 kB), and CPU in the ${window} s after:"
    for f in "${kinds[@]}"; do
        printf "  %-22s resident %5.1f MB   CPU so far %5.0f ms   CPU in the next %s s %5.0f ms\n" "$f" \
            "$(awk -v k="$(col "$f-settled" 1)" 'BEGIN { print k / 1024 }')" "$(col "$f-settled" 2)" "$window" "$(col "$f-settled" 3)"
    done
    awk -v fp="$(col floor-paint 1)" -v op="$(col off-paint 1)" -v np="$(col on-paint 1)" \
        -v oi="$(col off-idle 1)" -v ni="$(col on-idle 1)" -v oc="$(col off-idle 2)" -v nc="$(col on-idle 2)" 'BEGIN {
        printf "Ratios of this run: first paint %.2f (music off) and %.2f (music on) times the floor;\n", op / fp, np / fp
        printf "idle with music on %.2f times music off (%+.1f ms), CPU to idle %+.1f ms\n", ni / oi, ni - oi, nc - oc
    }'
    awk -v on="$(col on-settled 1)" -v off="$(col off-settled 1)" 'BEGIN {
        printf "resident once settled: music on %.1f MB (%.2f of 50 MB), music off %.1f MB (%.2f of 40 MB)\n",
               on / 1024, on / 1024 / 50, off / 1024, off / 1024 / 40
    }'
    if [[ -x $base ]]; then
        awk -v on="$(col on-settled 1)" -v bon="$(col base-on-settled 1)" -v off="$(col off-settled 1)" \
            -v boff="$(col base-off-settled 1)" -v w="$(col on-settled 3)" -v bw="$(col base-on-settled 3)" 'BEGIN {
            printf "against the base build: resident with music on %.2f, with music off %.2f;\n", on / bon, off / boff
            printf "CPU while a tune plays %.0f ms against %.0f ms (%.2f)\n", w, bw, (bw > 0 ? w / bw : 0)
        }'
    fi
    exit 0
fi

cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-21}
settle=${SETTLE:-3}
window=${WINDOW:-2}
[[ -x "$build/game/lanvorn" ]] || { echo "no $build/game/lanvorn: build first (scripts/build.sh $build)" >&2; exit 1; }
for tool in xvfb-run c++ pkg-config; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$build/game" "$work/game"
rm -f "$work/game/game.ini"
if [[ -n ${BASE_BUILD:-} ]]; then
    [[ -x $BASE_BUILD/game/lanvorn ]] || { echo "no $BASE_BUILD/game/lanvorn" >&2; exit 1; }
    cp -r "$BASE_BUILD/game" "$work/base"
fi
# shellcheck disable=SC2046
c++ -std=c++20 -O2 -fPIC bench/startup/bare_window.cpp -o "$work/bare_window" $(pkg-config --cflags --libs Qt6Widgets)

echo "warm start, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inner "$work" "$runs" "$settle" "$window"
