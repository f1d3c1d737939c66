#!/usr/bin/env bash
# Peak memory (maximum resident set) of each benchmark of bench_pictures run alone in its own
# process, in two builds, and the ratio of the second to the first. BM_decode/0 and /1 decode a
# normal background and a normal portrait: the costly files' figures are read against them;
# BM_decode/12 and /13 a 24-megapixel progressive photo that the reader must take, whose
# coefficients set the memory ceiling.
#
#   bench/pictures_memory.sh OLD_BUILD NEW_BUILD [ROUNDS]
set -euo pipefail
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
exec "$(dirname "$0")/peak_memory.sh" bench_pictures "${1:?old build folder}" "${2:?new build folder}" "${3:-3}" \
    BM_feed/{0..7} BM_editorOpening/18 BM_editorOpening/1000 BM_editorOpening/10000 BM_editorOpeningPhotos \
    BM_customBackground BM_editorOpeningPngPhotos BM_editorOpeningCostly/{0..3} BM_customBackgroundProgressive \
    BM_decode/{0..24}
