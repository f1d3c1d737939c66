#!/usr/bin/env bash
# Takes the pictures a person looks at, on a real X server (Xvfb): a hand in learning mode with
# the beaten pile shown (learning_mode.png), the login on a first start and with names listed,
# and the score board (login_first_start.png, login_names.png, score_board.png).
#
#   scripts/screenshots.sh SHOT_DIR [BUILD_DIR]       (BUILD_DIR defaults to build)
#   XVFB_DISPLAY=N picks the display number (default: the first free one from 77)
#
# Runs the build's lanvorn_screenshots (tools/screenshots/) with the game's own card pictures.
# Needs Xvfb (scripts/install-deps.sh). Not part of the test suite: it checks nothing a test does.
set -euo pipefail

shots=${1:?usage: scripts/screenshots.sh SHOT_DIR [BUILD_DIR]}
build=${2:-build}
repo=$(cd "$(dirname "$0")/.." && pwd)
case $build in /*) ;; *) build=$repo/$build ;; esac
program=$build/tools/lanvorn_screenshots
[[ -x $program ]] || { echo "no $program: build first (scripts/build.sh $build)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "missing Xvfb (scripts/install-deps.sh)" >&2; exit 1; }
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)

work=$(mktemp -d)
xvfb_pid=''
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The display XVFB_DISPLAY names, or a free one.
display=${XVFB_DISPLAY:-77}
if [[ -z ${XVFB_DISPLAY:-} ]]; then
    while [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]]; do display=$((display + 1)); done
fi
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.1; done

mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
DISPLAY=:$display QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy HOME=$work/home XDG_RUNTIME_DIR=$work/runtime \
    "$program" "$shots"
ls "$shots"/*.png
