#!/usr/bin/env bash
# On a fresh machine: installs what is missing, builds, and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
exec build/game/lanvorn
