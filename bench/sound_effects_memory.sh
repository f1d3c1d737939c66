#!/usr/bin/env bash
# Peak memory (maximum resident set) of each benchmark of bench_sound_effects run alone in its
# own process (one iteration or a few), in two builds, and the ratio of the second to the first.
#
#   bench/sound_effects_memory.sh OLD_BUILD NEW_BUILD [ROUNDS]
set -euo pipefail
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
exec "$(dirname "$0")/peak_memory.sh" bench_sound_effects "${1:?old build folder}" "${2:?new build folder}" "${3:-3}" \
    BM_cardClick/ordinary BM_cardClick/long8kHz BM_cardClick/oneHertz BM_fourClicks/ordinary \
    BM_fourClicks/long8kHz BM_fourClicks/oneHertz
