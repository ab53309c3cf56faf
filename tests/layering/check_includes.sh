#!/usr/bin/env bash
# The game's folders stand in floors, and a file includes only its own header, its own floor and
# the floors below. From the top: the programs' entry (main, game_main), the engine and the event
# loop; the level; the ship and its shots (which test the bodies they hit); the other bodies; the
# shared half of app/ (game state, input, sounds) that every floor above reads; the rules of the
# world; the drawing; the platform layer. The data generator is a program of its own, in wings:
# the pictures (art) over the painting (paint), both over the base, as the sounds (sound) are, all
# under the catalogue and the writers at its top. A test folder includes only its own files and
# tests/support. Prints every include that breaks this, and every source folder without a floor,
# and fails if there is one.
#   check_includes.sh SOURCE_ROOT
set -u
cd "${1:?usage: check_includes.sh SOURCE_ROOT}" || exit 2
shared='app/(gamestate|input|sounds|sound_file_check|arcade_best_keeper)\.h'
below_level="entities/|rules/|render/|platform/|$shared"
declare -A allowed=(
  [entry]="app/(engine|event_loop|game_main|launch_options|gamepad)\.h|level/|player/|$below_level"
  [top]="app/(keyboard|pad_mapping)\.h|level/|player/|$below_level"
  [level]="level/|player/|$below_level"
  [player]="player/|entities/(asteroid|enemy|outpost)\.h|rules/|render/|platform/|$shared"
  [entities]="player/player\.h|$below_level"
  [shared]="$shared|rules/|platform/"
  [rules]='rules/|platform/'
  [render]='render/|platform/'
  [platform]='platform/'
  [datagen/base]='datagen/base/'
  [datagen/paint]='datagen/paint/|datagen/base/'
  [datagen/sound]='datagen/sound/|datagen/base/'
  [datagen/art]='datagen/art/|datagen/paint/|datagen/base/'
  [datagen]='datagen/'
)
floor_of() {
  case $1 in
    app/main.cpp | app/game_main.* | app/launch_options.*) echo entry ;;
    app/engine.* | app/event_loop.* | app/keyboard.*) echo top ;;
    app/gamepad.* | app/pad_mapping.*) echo top ;;  # the pad, read beside the event loop
    app/*) echo shared ;;
    tests/*/*) echo "tests/$(cut -d/ -f2 <<<"$1")/|tests/support/" ;;
    datagen/*/*) echo "datagen/$(cut -d/ -f2 <<<"$1")" ;;
    *) echo "${1%%/*}" ;;
  esac
}
status=0
while IFS= read -r file; do
  floor=$(floor_of "$file")
  case $floor in tests/*) rule=$floor; only='tests/' ;; *) rule=${allowed[$floor]:-}; only='' ;; esac
  if [ -z "$rule" ]; then
    echo "$file stands in no floor: give its folder a row"
    status=1
    continue
  fi
  while IFS= read -r included; do
    [ "$included" = "${file%.*}.h" ] && continue
    [ -n "$only" ] && [[ $included != "$only"* ]] && continue
    if ! grep -Eq "^($rule)" <<<"$included"; then
      echo "$file includes $included: not from its floor or below"
      status=1
    fi
  done < <(sed -nE 's/^#include "([^"]+)".*/\1/p' "$file")
done < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' | grep -v '^tools/')
[ $status -eq 0 ] && echo "every include follows the floors"
exit $status
