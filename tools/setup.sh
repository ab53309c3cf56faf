#!/usr/bin/env bash
# Shared by play.sh and test.sh: installs the Debian packages the game builds with when they are
# missing, then configures and builds one build folder.
#   source tools/setup.sh; voidfall_build BUILD_DIR [CMAKE_OPTIONS...]
set -euo pipefail

VOIDFALL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Everything the build, the data generator, the tests and the font need on Debian 12.
VOIDFALL_PACKAGES=(
  cmake make g++ pkg-config
  libsdl1.2-compat-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl-ttf2.0-dev
  libpng-dev fonts-dejavu-core libgtest-dev
)

voidfall_install_packages() {
  local missing=()
  for package in "${VOIDFALL_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
  echo "Installing ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

voidfall_build() {
  local build_dir=$1
  shift
  voidfall_install_packages
  cmake -S "$VOIDFALL_ROOT" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$build_dir" -j "$(nproc)"
}
