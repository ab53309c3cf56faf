#!/usr/bin/env bash
# Builds voidfall (Mission 2) and its data, and starts it. Name another program to start it
# instead; the game's options follow (--scale N|auto, --fullscreen, --help):
#   bash tools/play.sh voidfall_escape --scale 2
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

program=voidfall
if [[ $# -gt 0 && $1 != -* ]]; then
  program=$1
  shift
fi
build_dir=$VOIDFALL_ROOT/build
voidfall_install_packages "${VOIDFALL_PLAY_PACKAGES[@]}"
# A fresh build folder leaves the tests out, which need more packages and most of the build
# time; one the test command has configured keeps them. Only the program and its data are built.
if [ -f "$build_dir/CMakeCache.txt" ]; then
  voidfall_configure "$build_dir"
else
  voidfall_configure "$build_dir" -DVOIDFALL_TESTS=OFF
fi
cmake --build "$build_dir" -j "$(nproc)" --target "$program" voidfall_data

# The game reads its pictures, sounds and font from the folder it runs in. Without a sound
# device it is started again without sound, as the installed launchers do.
# A replay named by a relative path is the player's, in the folder the command was started in.
export VOIDFALL_CALLER_DIR=$PWD
cd "$build_dir/game"
source "$VOIDFALL_ROOT/packaging/run_game.bash"
voidfall_exec_game "./$program" "$@"
