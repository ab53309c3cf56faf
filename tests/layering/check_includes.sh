#!/usr/bin/env bash
# The game's folders stand in floors, and a file includes only its own header, its own folder and
# the folders below it in the tables here, which read from the top floor down, one folder a line.
# The data generator is a program of its own, with a table of its own. A test folder includes only
# its own files and tests/support, beside the code it tests. Prints every include that breaks
# this, and every file in a folder without a line, and fails if there is one.
#   check_includes.sh SOURCE_ROOT
set -u
cd "${1:?usage: check_includes.sh SOURCE_ROOT}" || exit 2

game_floors=(
  packaging  # the build's tool that lists the settings in the manual page
  app        # the entry, the launch options and settings, the engine, the event loop, the keepers
  replay     # the replay file: its header, the ticks, the checks and the end, written and read
  level      # the play field: set-up, the tick with the mission rules, collisions, the HUD
  bodies     # the ship, its shots, and every other body of the world
  controls   # the input state, the keys by their place, the gamepad
  audio      # the sounds and the check of each sound file
  rules      # the rules of the world and the game state
  render     # the window and the drawing
  platform   # the clock, the random generator, the files the game keeps, the display's loss
)
datagen_floors=(
  datagen        # the catalogue of data files, the writers, the contact sheet, the entry
  datagen/art    # the pictures themselves
  datagen/paint  # the canvas, masks, sprites, text and the house style
  datagen/sound  # filters, stereo samples, the effects and the music
  datagen/base   # points and shapes, colour, images, seeded random numbers, noise
)

# Each folder's table and its place in it, from 0 at the top.
declare -A table_of floor_of
for i in "${!game_floors[@]}"; do
  table_of[${game_floors[i]}]=game
  floor_of[${game_floors[i]}]=$i
done
for i in "${!datagen_floors[@]}"; do
  table_of[${datagen_floors[i]}]=datagen
  floor_of[${datagen_floors[i]}]=$i
done

status=0
while IFS= read -r file; do
  folder=${file%/*}
  [ "$folder" = "$file" ] && folder=.
  case $folder in
    tests/*)
      # Own files and tests/support among the tests; any of the game's code.
      while IFS= read -r included; do
        case $included in
          "$folder"/* | tests/support/*) ;;
          tests/*)
            echo "$file includes $included: a test folder includes only its own files and tests/support"
            status=1
            ;;
        esac
      done < <(sed -nE 's/^#include "([^"]+)".*/\1/p' "$file")
      continue
      ;;
  esac
  if [ -z "${table_of[$folder]:-}" ]; then
    echo "$file stands in no floor: give its folder a line in $0"
    status=1
    continue
  fi
  while IFS= read -r included; do
    [ "$included" = "${file%.*}.h" ] && continue
    included_folder=${included%/*}
    if [ "${table_of[$included_folder]:-}" != "${table_of[$folder]}" ] ||
      [ "${floor_of[$included_folder]}" -lt "${floor_of[$folder]}" ]; then
      echo "$file includes $included: not from its floor or below"
      status=1
    fi
  done < <(sed -nE 's/^#include "([^"]+)".*/\1/p' "$file")
done < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' | grep -v '^tools/')
[ $status -eq 0 ] && echo "every include follows the floors"
exit $status
