#!/usr/bin/env bash
# Builds everything and starts voidfall (Mission 2). Name another program to start it instead:
#   bash tools/play.sh voidfall_escape
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

program=${1:-voidfall}
voidfall_build "$VOIDFALL_ROOT/build"
# The game reads its pictures, sounds and font from the folder it runs in.
cd "$VOIDFALL_ROOT/build/game"
exec "./$program"
