# voidfall_exec_game PROGRAM [OPTION...]: runs one of Voidfall's programs in the current folder,
# with the player's options (--scale, --fullscreen, --help), and ends the calling script with the
# program's exit status. Shared by the installed launchers and tools/play.sh. A caller that sets
# voidfall_command_name starts the program under that name, the command the player typed, which
# the program's --help then shows.
#
# A program stops at start-up when no sound device can be opened: it prints "Warning: Couldn't
# set 44100 Hz 16-bit audio" and exits with 1. Then it is started once more on SDL's dummy audio
# driver, so the game can still be played, silently. The warning is looked for anywhere in a
# line: a library may write on the same line before it (the classic SDL 1.2 starts its
# text-mode video driver with escape codes and no line end), and the reason on the next line is
# the library's own wording. A player who chose an audio driver with
# SDL_AUDIODRIVER keeps that choice, and its failure. The program's first line, which it writes
# before it opens the sound, is held back until the next one: when that is the warning, the line
# is left to the second run, so the player reads each line once.
#
# To see that failure the first run is a child of this script, whose standard output is passed
# on line by line. The signals that end a game (TERM, INT, HUP) are passed on to it, and it runs
# in a session of its own, so that a Ctrl-C or a closing terminal reaches it once, through here,
# rather than twice. The second run replaces this script.

voidfall_audio_warning="Warning: Couldn't set 44100 Hz 16-bit audio"
voidfall_first_line="Initializing SDL."
voidfall_exit_start_failed=1

voidfall_exec_game() {
  local program=$1
  shift
  # The compatibility layer on SDL 2 then reads every known gamepad in the standard layout (the
  # sticks, the face buttons, the shoulders, Back and Start in the same places on every pad); the
  # classic library ignores it. A value the player has set is kept.
  export SDL12COMPAT_USE_GAME_CONTROLLERS=${SDL12COMPAT_USE_GAME_CONTROLLERS-1}
  # The statuses below are looked at, not fatal, also in a caller that runs with set -e.
  set +e
  local name=${voidfall_command_name:-$program}
  if [[ -n ${SDL_AUDIODRIVER+set} ]]; then
    exec -a "$name" "$program" "$@"
  fi

  voidfall_game=
  voidfall_quit_signal=
  trap 'voidfall_pass_on TERM' TERM
  trap 'voidfall_pass_on INT' INT
  trap 'voidfall_pass_on HUP' HUP
  local output
  exec {output}< <(exec setsid bash -c 'exec -a "$0" "$@"' "$name" "$program" "$@")
  voidfall_game=$!
  # A signal that came while the game was being started.
  [[ -n $voidfall_quit_signal ]] && kill -s "$voidfall_quit_signal" "$voidfall_game" 2>/dev/null

  local line read_status sound_failed=0 held=
  while :; do
    IFS= read -r -u "$output" line
    read_status=$?
    ((read_status > 128)) && continue  # interrupted by a signal, which has been passed on
    [[ $read_status -ne 0 && -z $line ]] && break
    if [[ $line == *"$voidfall_audio_warning"* ]]; then
      sound_failed=1
      held=
    fi
    [[ -n $held ]] && printf '%s\n' "$held"
    held=
    if [[ $line == "$voidfall_first_line" ]]; then
      held=$line
    else
      printf '%s\n' "$line"
    fi
    ((read_status == 0)) || break
  done
  [[ -n $held ]] && printf '%s\n' "$held"
  exec {output}<&-

  local status
  while :; do
    voidfall_signalled=0
    wait "$voidfall_game"
    status=$?
    # A signal ends the wait early; wait again for the game's own status.
    ((voidfall_signalled)) || break
  done
  trap - TERM INT HUP

  if ((status == voidfall_exit_start_failed && sound_failed)) &&
    [[ -z $voidfall_quit_signal ]]; then
    echo "no sound device could be opened: playing without sound" >&2
    export SDL_AUDIODRIVER=dummy
    exec -a "$name" "$program" "$@"
  fi
  exit "$status"
}

# voidfall_pass_on SIGNAL: the trap of voidfall_exec_game.
voidfall_pass_on() {
  voidfall_quit_signal=$1
  voidfall_signalled=1
  [[ -n $voidfall_game ]] && kill -s "$1" "$voidfall_game" 2>/dev/null
}
