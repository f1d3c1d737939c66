#!/usr/bin/env bash
# Plays the game as a first-time player would, under Xvfb, and keeps a screenshot of every step:
# the welcome, the login, a new game, the shuffle, the bank call and the deal, a few tricks played
# by clicking cards and 出牌 / 过牌 / 提示, the rest of the hand played with the hint, every message
# box on the way, the score board, and the shuffle and deal of the next hand.
#
#   scripts/xvfb_play.sh SHOT_DIR [BUILD_DIR]       (BUILD_DIR defaults to build)
#
# The game runs from a temporary copy of its program folder with a temporary HOME, so this is
# always a first start, and never touches build/game. Needs Xvfb, xdotool and ImageMagick
# (scripts/install-deps.sh --xvfb-play). Not part of the test suite: it drives a real X server
# with a real pointer and takes about a minute per hand.
set -euo pipefail

shots=${1:?usage: scripts/xvfb_play.sh SHOT_DIR [BUILD_DIR]}
build=${2:-build}
repo=$(cd "$(dirname "$0")/.." && pwd)
case $build in /*) ;; *) build=$repo/$build ;; esac
[[ -x $build/game/lanvorn ]] || { echo "no game in $build/game: build it first" >&2; exit 1; }
for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh --xvfb-play)" >&2; exit 1; }
done
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)

work=$(mktemp -d)
xvfb_pid='' game_pid=''
cleanup() {
    [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A free display number.
display=77
while [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=:$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

cp -r "$build/game" "$work/game"
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
(cd "$work/game" && HOME=$work/home XDG_RUNTIME_DIR=$work/runtime SDL_AUDIODRIVER=dummy \
    exec ./lanvorn >"$shots/game.log" 2>&1) &
game_pid=$!

n=0
shot() { # shot NAME: the whole screen, numbered in order
    n=$((n + 1))
    import -window root "$shots/$(printf %02d "$n")-$1.png"
    echo "shot $(printf %02d "$n")-$1"
}
alive() { kill -0 "$game_pid" 2>/dev/null || { echo "the game has ended" >&2; exit 1; }; }

# The table window, found by its caption; its client area starts below the 20-pixel menu bar.
table=''
for _ in $(seq 100); do
    table=$(xdotool search --onlyvisible --name '^Lanvorn V6.4' 2>/dev/null | head -1 || true)
    [[ -n $table ]] && break
    sleep 0.1
done
[[ -n $table ]] || { echo "no table window" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$table")"
tx=$X ty=$((Y + 20))

click() { # click X Y: at client coordinates of the table
    alive
    xdotool mousemove $((tx + $1)) $((ty + $2)) click 1
}
# The visible windows other than the table, one "id caption" per line.
dialogs() {
    local w
    for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        [[ $w == "$table" ]] && continue
        local name
        name=$(xdotool getwindowname "$w" 2>/dev/null) || continue
        # Untitled windows are the shuffle notice and tool tips, not boxes to answer.
        [[ -n $name && $name != lanvorn ]] && echo "$w $name"
    done
}
# answer ID KEY: a key to one dialog
answer() {
    # Focus, then an ordinary key press and release. A key sent to a window that closes in
    # between can leave the key held down, and its repeats answer every later box at once.
    xdotool windowfocus "$1" 2>/dev/null || true
    sleep 0.2
    xdotool key "$2" 2>/dev/null || true
    xdotool keyup Return Escape 2>/dev/null || true
}
# Colours of the table at client points: "r g b" per point.
pixels() {
    local args=()
    local p
    for p in "$@"; do args+=("%[pixel:p{$((tx + ${p%,*})),$((ty + ${p#*,}))}] "); done
    import -window root png:- | convert - -format "${args[*]}" info: |
        sed 's/s\?rgba\?(\([0-9]*\),\([0-9]*\),\([0-9]*\)[^)]*)/\1 \2 \3/g'
}
# The state of the table from a few points: the play buttons on the cloth, 叫庄, the spot a
# selected card of east's hand stands on.
readonly hintAt=418,338 passAt=354,338 callAt=357,355 pickedAt=640,126
red() { (($1 > 170 && $2 < 140)); }
grey() { (($1 > 150 && $1 == $2 && $2 == $3)); }

wait_dialog() { # wait_dialog PATTERN SECONDS: the id of a visible dialog whose caption matches
    local i
    for ((i = 0; i < $2 * 10; ++i)); do
        alive
        local found
        found=$(dialogs | awk -v re="$1" '{ id = $1; sub(/^[0-9]+ /, ""); if ($0 ~ re) { print id; exit } }')
        [[ -n $found ]] && { echo "$found"; return 0; }
        sleep 0.1
    done
    return 1
}

sleep 2
box=$(wait_dialog '欢迎' 10) || { echo "no welcome box" >&2; exit 1; }
shot welcome
answer "$box" Return
box=$(wait_dialog 'vu游戏' 10) || { echo "no login dialog" >&2; exit 1; }
sleep 0.5
shot login
# 登录 with the name the dialog offers: a new player.
eval "$(xdotool getwindowgeometry --shell "$box")"
xdotool mousemove $((X + 233)) $((Y + 94)) click 1
sleep 1.5
shot logged-in

# 游戏 > 新游戏
click 30 -10
sleep 0.7
shot game-menu
click 50 11
sleep 1.5
shot shuffled-bank-call-due

click "${callAt%,*}" "${callAt#*,}"
for i in 1 2 3; do
    sleep 0.4
    shot "bank-call-and-deal-$i"
done

# Plays until the score board has been shown and closed and the next hand waits for its bank
# call: east by clicking cards (his first lead) and by the hint, every box answered with its
# default button.
played_by_click=0 scored=0 tricks=0 idle=0
for ((step = 0; step < 2000; ++step)); do
    alive
    found=$(dialogs | head -1 || true)
    if [[ -n $found ]]; then
        id=${found%% *} caption=${found#* }
        sleep 0.3
        case $caption in
        游戏积分*)
            shot score-board
            scored=1
            answer "$id" Return
            ;;
        *)
            shot "box-${caption//[^[:alnum:]]/}"
            answer "$id" Return
            ;;
        esac
        sleep 0.5
        if dialogs | grep -q "^$id "; then answer "$id" Escape; sleep 0.5; fi
        continue
    fi
    read -r hr hg hb pr pg pb cr cg cb kr kg kb <<<"$(pixels $hintAt $passAt $callAt $pickedAt)"
    if red "$cr" "$cg" "$cb" && ! red "$hr" "$hg" "$hb" && ! grey "$hr" "$hg" "$hb"; then
        if ((scored)); then
            shot next-hand-bank-call-due
            click "${callAt%,*}" "${callAt#*,}"
            sleep 2.5
            shot next-hand-dealt
            break
        fi
        click "${callAt%,*}" "${callAt#*,}" # a hand given up: deal again
        sleep 2
        continue
    fi
    if red "$hr" "$hg" "$hb"; then
        idle=0
        tricks=$((tricks + 1))
        if red "$pr" "$pg" "$pb"; then
            # Answering: the hint chooses; without a beat its box says to pass.
            ((tricks <= 3)) && shot "answer-$tricks"
            click "${hintAt%,*}" "${hintAt#*,}"
            sleep 0.6
            if id=$(wait_dialog '^过牌' 1); then
                ((tricks <= 6)) && shot "hint-no-beat-$tricks"
                answer "$id" Return
                sleep 0.3
                click "${passAt%,*}" "${passAt#*,}"
            else
                ((tricks <= 3)) && shot "hint-selected-$tricks"
                click 291 338 # 出牌
            fi
        elif ((played_by_click < 2)); then
            # Leading: a card of the hand clicked, taken back, clicked again and played.
            shot "lead-$tricks"
            click 682 66
            sleep 0.5
            shot "lead-card-selected-$tricks"
            if ((played_by_click == 0)); then
                click 682 66
                sleep 0.5
                shot "lead-card-taken-back-$tricks"
                click 682 66
                sleep 0.5
            fi
            click 291 338
            sleep 0.3
            read -r kr kg kb <<<"$(pixels $pickedAt)"
            if ((kr > 200)); then
                # Refused (a partner without its head): take it back and lead by the hint.
                shot "lead-refused-$tricks"
                click 682 66
                sleep 0.4
                click "${hintAt%,*}" "${hintAt#*,}"
                sleep 0.6
                click 291 338
            fi
            played_by_click=$((played_by_click + 1))
        else
            click "${hintAt%,*}" "${hintAt#*,}"
            sleep 0.6
            click 291 338
        fi
        sleep 0.8
        ((tricks <= 3)) && shot "after-trick-$tricks"
        continue
    fi
    idle=$((idle + 1))
    ((idle == 300)) && { shot stalled; echo "nothing to do for a minute" >&2; exit 1; }
    sleep 0.2
done
((scored)) || { shot no-score-board; echo "the hand did not end" >&2; exit 1; }

# 游戏 > 退出, confirmed.
click 30 -10
sleep 0.7
shot game-menu-to-leave
click 50 81
if id=$(wait_dialog '退出' 5); then
    sleep 0.3
    shot exit-prompt
    # Its default button stays (放弃); 退出 stands at the right.
    eval "$(xdotool getwindowgeometry --shell "$id")"
    xdotool mousemove $((X + 205)) $((Y + 89)) click 1
fi
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then shot still-running; echo "the game did not end" >&2; exit 1; fi
game_pid=''
echo "done: $n screenshots in $shots"
