#!/usr/bin/env bash
# Checks the compile database that a build writes (BUILD_DIR/compile_commands.json) for the clang
# tools and editors that read it, and that the layers' include roots still hold with the real
# source files compiled:
#   scripts/check_compile_database.sh BUILD_DIR [SOURCE_DIR]
# - every entry names an existing file, a source of ours by its place in the tree (never a link
#   under BUILD_DIR/layer_roots), and every .cpp of the layers and of their tests has an entry;
# - no include path of any entry is the source tree or lies in it outside the build folder, and a
#   folder of generated window headers (ui_*.h) is on the path of table/ and players/ only;
# - the rule engine's own command, run on a file in rules/, finds its own and lower headers but
#   refuses "table/main_window.h" and "ui_main_window.h"; "../table/main_window.h", which the
#   compiler finds beside a real source, is refused by scripts/check_layers.sh.
# Prints every fault and fails if there is one.
set -uo pipefail
build=$(cd "${1:?build folder}" && pwd)
src=$(cd "${2:-$(dirname "$0")/..}" && pwd)
database=$build/compile_commands.json
failures=0
fail() {
    echo "$*" >&2
    failures=$((failures + 1))
}
[[ -f $database ]] || { echo "no $database (configure with CMAKE_EXPORT_COMPILE_COMMANDS)" >&2; exit 1; }

# One line per entry: file, a tab, the command with the JSON escapes undone (CMake writes one
# key per line).
entries=$(awk '
    function unescape(s) {
        gsub(/\\\\/, "\001", s); gsub(/\\"/, "\"", s); gsub("\001", "\\", s)
        return s
    }
    /^[[:space:]]*"command": "/ { c = $0; sub(/^[[:space:]]*"command": "/, "", c); sub(/",?[[:space:]]*$/, "", c) }
    /^[[:space:]]*"file": "/ { f = $0; sub(/^[[:space:]]*"file": "/, "", f); sub(/",?[[:space:]]*$/, "", f) }
    /^[[:space:]]*}/ { if (f != "") print unescape(f) "\t" unescape(c); f = c = "" }
' "$database")
[[ -n $entries ]] || { echo "$database lists no entries" >&2; exit 1; }

# An include folder given to the compiler may be the build folder or a system folder, never the
# source tree itself.
in_source_tree() {
    [[ $1 == "$src" || ($1 == "$src"/* && $1 != "$build" && $1 != "$build"/*) ]]
}

declare -A named=()
rules_command=""
while IFS=$'\t' read -r file command; do
    named[$file]=1
    if [[ $file == "$build"/layer_roots/* ]]; then
        fail "$file: an entry names a link in an include root, not the source file"
    elif [[ -L $file || ! -f $file ]]; then
        fail "$file: an entry names no regular file"
    fi
    eval "words=($command)"
    for ((i = 0; i < ${#words[@]}; ++i)); do
        word=${words[i]} folder=""
        case $word in
            -I | -iquote | -isystem | -idirafter) folder=${words[i + 1]:-} ;;
            -I*) folder=${word#-I} ;;
            -iquote*) folder=${word#-iquote} ;;
            -isystem*) folder=${word#-isystem} ;;
        esac
        [[ -n $folder ]] || continue
        if in_source_tree "$folder"; then
            fail "$file: the include path holds $folder, inside the source tree"
        fi
        if [[ $folder == "$build"/* ]] && compgen -G "$folder/ui_*.h" >/dev/null &&
            [[ $file != "$src"/table/* && $file != "$src"/players/* && $file != "$build"/table/* &&
                $file != "$build"/players/* ]]; then
            fail "$file: the generated window headers in $folder are on its include path"
        fi
    done
    [[ -z $rules_command && $file == "$src"/rules/*.cpp ]] && rules_command=$command
done <<<"$entries"

for folder in platform platform/qt state rules table players frame assets tests/*/; do
    for file in "$src/${folder%/}"/*.cpp; do
        [[ -e $file ]] || continue
        [[ -n ${named[$file]:-} ]] || fail "$file: no entry of its own"
    done
done

# The upward includes, tried with the rule engine's command on a file in rules/ (the compiler
# reads it from standard input in that folder, so a quoted include looks there first, as it does
# for rules/beating.cpp).
if [[ -z $rules_command ]]; then
    fail "no entry for a file in $src/rules"
else
    eval "words=($rules_command)"
    compiler=()
    for ((i = 0; i < ${#words[@]}; ++i)); do
        case ${words[i]} in
            -o | -c) ((++i)) ;;
            -MD | -MMD) ;;
            -MF | -MT | -MQ) ((++i)) ;;
            *) compiler+=("${words[i]}") ;;
        esac
    done
    preprocess() { (cd "$src/rules" && printf '%s\n' "$1" | "${compiler[@]}" -E -x c++ - -o /dev/null 2>&1); }
    if ! out=$(preprocess $'#include "rules/beating.h"\n#include "state/global_state.h"\n#include "beating.h"'); then
        fail "the rule engine's command does not find its own headers: $out"
    fi
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    for header in table/main_window.h ui_main_window.h ../table/main_window.h; do
        line="#include \"$header\""
        # Refused when the compiler cannot find the header itself (what it includes in turn may
        # be missing anyway: the rule engine has no Qt).
        out=$(preprocess "$line")
        if ! grep -Fq -e " $header: No such file" -e "'$header' file not found" <<<"$out"; then
            # Found: the check of the layers must refuse it.
            mkdir -p "$scratch/rules"
            printf '%s\n' "$line" >"$scratch/rules/probe.cpp"
            if "$src/scripts/check_layers.sh" "$scratch" >/dev/null 2>&1; then
                fail "rules/: $line is let through by the compiler and by check_layers.sh"
            elif [[ $header != ../* ]]; then
                fail "rules/: the compiler lets $line through"
            fi
        fi
    done
fi

if ((failures > 0)); then
    echo "$failures fault(s) in $database" >&2
    exit 1
fi
echo "compile database: $(wc -l <<<"$entries") entries name real source files; upward includes are refused"
