#!/usr/bin/env bash
# Installs the Debian packages that the build, the game and the tests need, if any are missing.
#   scripts/install-deps.sh [--fuzz] [--xvfb-play]
#     --fuzz: also clang and libFuzzer, for scripts/fuzz.sh
#     --xvfb-play: also xdotool and ImageMagick, for scripts/xvfb_play.sh
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  libsdl2-mixer-dev libfluidsynth-dev timgm6mb-soundfont fonts-droid-fallback fonts-dejavu-core fonts-wqy-microhei
  libsodium-dev libsimpleini-dev libicu-dev libjpeg-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth clang-format-14
)
for option in "$@"; do
  case $option in
    --fuzz) packages+=(clang libclang-rt-dev) ;;
    --xvfb-play) packages+=(xdotool imagemagick) ;;
    *) echo "unknown option: $option" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
