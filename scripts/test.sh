#!/usr/bin/env bash
# On a fresh machine: installs what is missing, builds, and runs every test.
#   scripts/test.sh [BUILD_DIR] [-DOPTION=VALUE ...]
# Warnings are errors with -DLANVORN_WERROR=ON (.ci/run passes it) or when CI=true.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build_dir=${1:-build}
shift || true
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
scripts/build.sh "$build_dir" -DLANVORN_WERROR=$werror "$@"
export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"
