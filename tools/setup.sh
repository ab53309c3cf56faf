#!/usr/bin/env bash
# Shared by play.sh and test.sh: installs the Debian packages a command needs when they are
# missing, and configures and builds a build folder.
#   source tools/setup.sh
#   voidfall_install_packages PACKAGE...
#   voidfall_configure BUILD_DIR [CMAKE_OPTIONS...]
#   voidfall_build BUILD_DIR [CMAKE_OPTIONS...]     configures, then builds everything
set -euo pipefail

VOIDFALL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building and playing the game need on Debian 12: the build tools, the libraries (the X
# library, which the game asks whether the display answers), and what the data generator draws
# with (libpng, the DejaVu fonts).
VOIDFALL_PLAY_PACKAGES=(
  cmake make g++ pkg-config
  libsdl1.2-compat-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl-ttf2.0-dev libx11-dev
  libpng-dev fonts-dejavu-core
)
# What the test suite needs on top: the test framework, the tools the install and package tests
# check the installed game and the .deb with (dpkg-dev and file work out the package's
# dependencies), the private X server with the X libraries the real-window tests play the programs
# through (XTest sends the keys and the mouse) and the X tools the install test drives the
# installed launchers' windows with, and what Debian's classic SDL 1.2 library, which the tests
# download and run the programs on too, needs beside the libraries above (its text-mode video
# driver's libcaca), and clang with its libFuzzer, which the fuzzer of the replay reader is built
# with.
VOIDFALL_TEST_PACKAGES=(
  libgtest-dev
  desktop-file-utils appstream man-db mandoc
  dpkg-dev file lintian
  libcaca0
  xvfb libx11-dev libxtst-dev xdotool x11-utils x11-xkb-utils openbox
  clang libclang-rt-14-dev
)

# What the browser build (tools/web.sh) needs on top of the play packages: Debian's emscripten,
# whose compiler brings its own SDL 1.2 libraries written in JavaScript, and the browser that the
# web tests and the web benchmark drive headless. npm, which installs their node packages, comes
# with Debian's npm or with another nodejs that bundles it (see voidfall_install_npm).
VOIDFALL_WEB_PACKAGES=(emscripten chromium)

voidfall_install_packages() {
  local missing=() package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages. Install them with:"
    echo "  sudo apt-get install -y ${VOIDFALL_NO_RECOMMENDS:+--no-install-recommends }${missing[*]}"
    exit 1
  fi
  echo "Installing ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ${VOIDFALL_NO_RECOMMENDS:+--no-install-recommends} \
    "${missing[@]}"
}

# The web packages without what they only recommend: Chromium's recommendations bring a whole
# desktop's services (systemd, avahi, upower, a notification daemon) that the game and its tests
# never use, and that change how the libraries behave in the tests' real windows.
voidfall_install_web_packages() {
  VOIDFALL_NO_RECOMMENDS=1 voidfall_install_packages "${VOIDFALL_WEB_PACKAGES[@]}"
}

voidfall_configure() {
  local build_dir=$1
  shift
  cmake -S "$VOIDFALL_ROOT" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

voidfall_build() {
  local build_dir=$1
  shift
  voidfall_configure "$build_dir" "$@"
  cmake --build "$build_dir" -j "$(nproc)"
}

# npm, unless a nodejs that bundles it is there already (Debian's own nodejs does not).
voidfall_install_npm() {
  command -v npm >/dev/null 2>&1 || voidfall_install_packages npm
}
