#!/usr/bin/env bash
# Lays out every C++ source the one way the repository's .clang-format says (clang-format 14).
#   scripts/format.sh           reformat in place
#   scripts/format.sh --check   list the files that differ and fail (exit 77 without clang-format 14)
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
[ "${1:-}" = --check ] && check=1

tool=$(command -v clang-format-14 || true)
if [ -z "$tool" ] && command -v clang-format >/dev/null &&
    clang-format --version | grep -q 'version 14\.'; then
    tool=$(command -v clang-format)
fi
if [ -z "$tool" ]; then
    echo "clang-format 14 is missing (scripts/install-deps.sh installs it)" >&2
    exit 77
fi

mapfile -t files < <(find platform state rules table players frame assets bench tools tests -type f \
                         \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)

if ((check == 0)); then
    printf '%s\0' "${files[@]}" | xargs -0 -r "$tool" -i --style=file
    exit 0
fi

# One run over every file; each misplaced line is reported as file:line:col: error: ...
status=0
report=$(printf '%s\0' "${files[@]}" | xargs -0 -r "$tool" --style=file --dry-run -Werror 2>&1) || status=$?
mapfile -t differ < <(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' <<<"$report" | sort -u)
if ((${#differ[@]})); then
    printf '%s is not laid out by .clang-format\n' "${differ[@]}" >&2
    echo "Fix with: scripts/format.sh" >&2
    exit 1
fi
if ((status != 0)); then
    echo "$report" >&2
    exit 1
fi
echo "format: every C++ source follows .clang-format"
