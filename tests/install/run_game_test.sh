#!/usr/bin/env bash
# What the launchers and the play command hand the game: the compatibility layer's game-controller
# mapping turned on unless the player has chosen, on both of their ways of starting it (with an
# audio driver the player set, and without). A stand-in program prints what it was given.
#   run_game_test.sh RUN_GAME_BASH
set -u
run_game=${1:?usage: run_game_test.sh RUN_GAME_BASH}
work=$(mktemp -d "${TMPDIR:-/tmp}/voidfall-run-game.XXXXXX")
trap 'rm -rf "$work"' EXIT
cat >"$work/game" <<'PROGRAM'
#!/bin/sh
echo "mapping=${SDL12COMPAT_USE_GAME_CONTROLLERS-unset}"
PROGRAM
chmod +x "$work/game"

failed=0
# check WHAT EXPECTED_LINE ENV_SETTINGS...
check() {
  local what=$1 expected=$2
  shift 2
  local seen
  seen=$(env -u SDL12COMPAT_USE_GAME_CONTROLLERS "$@" \
    bash -c 'source "$1"; voidfall_exec_game "$2"' run_game "$run_game" "$work/game")
  if [[ $seen != "$expected" ]]; then
    printf 'FAILED: %s\n  expected: %q\n  actual:   %q\n' "$what" "$expected" "$seen"
    failed=1
  fi
}
for audio in "SDL_AUDIODRIVER=dummy" "-u SDL_AUDIODRIVER"; do
  read -ra audio_setting <<<"$audio"
  check "not set ($audio)" "mapping=1" "${audio_setting[@]}"
  check "the player's 0 ($audio)" "mapping=0" "${audio_setting[@]}" \
    SDL12COMPAT_USE_GAME_CONTROLLERS=0
  check "the player's empty value ($audio)" "mapping=" "${audio_setting[@]}" \
    SDL12COMPAT_USE_GAME_CONTROLLERS=
done
((failed)) && exit 1
echo "every check passed"
