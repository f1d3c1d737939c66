#!/usr/bin/env bash
# Keeps the layers pointing one way: a file may include headers of its own layer or of lower ones.
#   scripts/check_layers.sh [SOURCE_DIR]
# The build already refuses a project header above a file's layer named from the repository root
# (each target's only project include path is a root of links to the headers of the folders it
# may see, cmake/layer_roots.cmake); this check adds what the compiler cannot see: headers no
# source includes, library headers on the system's include path (ICU, SDL, libsodium) in state/
# and rules/, and includes that climb with "..". The build compiles the real source files, and a
# quoted include is looked up beside its file first, so "../table/main_window.h" from rules/
# would compile: only this check refuses it (and "<../...>", which would climb out of one
# target's include root into another's).
# Ranks, low to high: platform (Qt-free core) < platform/qt < state < rules < table < players < frame.
# The platform core includes no Qt; state/ and rules/ include no library at all, only the standard
# C++ headers (their tests may add GoogleTest). tests/<layer> follow their layer (the platform
# tests drive the Qt part too; the asset tests also read the table's list of built-in pictures);
# assets/ is the generator on the platform; bench/ and tools/ may include anything but frame/.
# Prints every wrong include and fails if there is one.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

{ grep -rHn --include='*.h' --include='*.hpp' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include' \
      platform state rules table players frame assets bench tools tests 2>/dev/null || true; } | sort -t: -k1,1 -k2,2n |
    awk '
    # The rank of a file by its folder; -1 for files outside the layers.
    function fileRank(f) {
        if (f ~ /^(platform\/qt|tests\/platform|assets)\//) return 1
        if (f ~ /^platform\//) return 0
        if (f ~ /^(tests\/)?state\//) return 2
        if (f ~ /^(tests\/)?rules\//) return 3
        if (f ~ /^((tests\/)?table|tests\/assets)\//) return 4
        if (f ~ /^((tests\/)?players|bench|tools)\//) return 5
        if (f ~ /^(tests\/)?frame\//) return 6
        return -1
    }
    # The rank of an included project header; -1 for a header outside the layers.
    function headerRank(h) {
        if (h ~ /^platform\/qt\//) return 1
        if (h ~ /^platform\//) return 0
        if (h ~ /^state\//) return 2
        if (h ~ /^rules\//) return 3
        if (h ~ /^table\//) return 4
        if (h ~ /^players\//) return 5
        if (h ~ /^frame\//) return 6
        return -1
    }
    function fail(why) {
        printf "%s:%s: %s\n", file, line, why > "/dev/stderr"
        failures++
    }
    {
        # grep -Hn: file:line:text
        file = $0; sub(/:.*/, "", file)
        rest = substr($0, length(file) + 2)
        line = rest; sub(/:.*/, "", line)
        text = substr(rest, length(line) + 2)
        own = fileRank(file)
        if (own < 0) next
        if (match(text, /"[^"]+"/)) {
            header = substr(text, RSTART + 1, RLENGTH - 2)
            if (header ~ /(^|\/)\.\.\//) {
                fail("includes " header ": name project headers from the repository root (layer/file.h)")
                next
            }
            if (header ~ /^assets\// && file !~ /^(tests\/)?assets\//) {
                fail("includes " header ": only the asset generator and its tests use assets/")
                next
            }
            theirs = headerRank(header)
            if (theirs > own) fail("includes " header ", a layer above its own")
        } else if (match(text, /<[^>]+>/)) {
            header = substr(text, RSTART + 1, RLENGTH - 2)
            if (header ~ /(^|\/)\.\.\//) {
                fail("includes <" header ">: name project headers from the repository root (layer/file.h)")
                next
            }
            if (file ~ /^(tests\/)?(state|rules)\//) {
                if (header ~ /^[a-z_]+$/) next
                if (file ~ /^tests\// && header ~ /^(gtest|gmock)\//) next
                fail("includes <" header ">: this layer uses the standard C++ library only")
            } else if (own == 0 && header ~ /^Q/) {
                fail("includes <" header ">: the platform core is Qt-free")
            }
        }
    }
    END {
        if (failures > 0) {
            printf "%d include(s) against the layers (platform < state < rules < table < players < frame)\n", failures > "/dev/stderr"
            exit 1
        }
        print "layers: every include points down"
    }'
