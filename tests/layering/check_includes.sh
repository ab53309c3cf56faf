#!/usr/bin/env bash
# The game's folders stand in layers, and a file includes only from its own layer and the layers
# below: the engine (app) over the level, the level over the ship (player) and the other bodies
# (entities), those over the rules of the world, the drawing and the platform layer. The one
# exception is the shared state that app/ keeps for everyone: the game state, the input and the
# sounds. Prints every include that breaks this and fails if there is one.
#   check_includes.sh SOURCE_ROOT
set -u
root=${1:?usage: check_includes.sh SOURCE_ROOT}
shared='app/gamestate\.h|app/input\.h|app/sounds\.h'
declare -A allowed=(
  [platform]='platform/'
  [render]='render/|platform/'
  [rules]="rules/|platform/|$shared"
  [entities]="entities/|player/|rules/|render/|platform/|$shared"
  [player]="player/|entities/|rules/|render/|platform/|$shared"
  [level]="level/|entities/|player/|rules/|render/|platform/|$shared"
)
status=0
for folder in "${!allowed[@]}"; do
  while IFS= read -r line; do
    file=${line%%:*}
    included=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$line")
    if ! grep -Eq "^(${allowed[$folder]})" <<<"$included"; then
      echo "${file#$root/} includes $included, above its layer"
      status=1
    fi
  done < <(grep -H '#include "' "$root/$folder"/*.h "$root/$folder"/*.cpp 2>/dev/null)
done
[ $status -eq 0 ] && echo "every include follows the layers"
exit $status
