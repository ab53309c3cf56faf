# Shared by the install and package tests: starting the installed launchers the way a player
# does, headless (on SDL's dummy drivers, as a player may choose them), and checking what they
# print, how they end, and that they leave no game running. A failed check prints what it saw and
# the test goes on; finish_checks gives the verdict. Everything is written into one temporary
# folder, $work, which is removed at the end.
set -u
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Job control: each launcher runs in a process group of its own, as a terminal runs a command,
# so that a Ctrl-C can be sent to the group, and it does not start with SIGINT ignored.
set -m

readonly startup_lines=$'Initializing SDL.\nInitializing Engine.\nDone Initializing.'
readonly audio_warning="Warning: Couldn't set 44100 Hz 16-bit audio"
readonly no_sound_note="no sound device could be opened: playing without sound"
readonly launchers=(voidfall voidfall-outposts voidfall-escape voidfall-arcade)
# How long a game may take to start before the test stops waiting: a guard against a hang, not a
# measure (a sanitizer build starts slowly on a busy machine).
readonly startup_limit_s=60

# The SDL 1.2 libraries the launchers are tried on, as "NAME|LD_LIBRARY_PATH": the compatibility
# layer on SDL 2 that the game is built with, and Debian's classic library, which a stock Debian
# installs with the package, when tests/support/classic_sdl.sh has laid it out.
sdl_libraries=("the compatibility layer|")
if [[ -e ${VOIDFALL_CLASSIC_SDL_DIR:-/nonexistent}/libSDL-1.2.so.0 ]]; then
  sdl_libraries+=("the classic library|$VOIDFALL_CLASSIC_SDL_DIR")
else
  echo "the classic SDL 1.2 library is not laid out: the launchers are tried on the" \
    "compatibility layer only"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/voidfall-test.XXXXXX")
failed_checks=0
started_pids=()
run_number=0

cleanup() {
  local pid
  for pid in "${started_pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  failed_checks=$((failed_checks + 1))
}

# expect_eq WHAT EXPECTED ACTUAL
expect_eq() {
  if [[ $2 != "$3" ]]; then
    printf 'FAILED: %s\n  expected: %q\n  actual:   %q\n' "$1" "$2" "$3"
    failed_checks=$((failed_checks + 1))
  fi
}

finish_checks() {
  if ((failed_checks > 0)); then
    echo "$failed_checks check(s) failed"
    exit 1
  fi
  echo "every check passed"
  exit 0
}

# start_launcher COMMAND...: runs the command (a launcher, after `env` settings if any) in the
# background from the current folder, with its output in $out and $err and its pid in
# $launcher_pid.
start_launcher() {
  run_number=$((run_number + 1))
  out=$work/run$run_number.out
  err=$work/run$run_number.err
  : >"$out"
  "$@" >"$out" 2>"$err" </dev/null &
  launcher_pid=$!
  started_pids+=("$launcher_pid")
}

# wait_until_started: true once the game has printed its last start-up line; false if the
# launcher ended without it.
wait_until_started() {
  local deadline=$((SECONDS + startup_limit_s))
  until grep -qx "Done Initializing." "$out"; do
    if ! kill -0 "$launcher_pid" 2>/dev/null || ((SECONDS > deadline)); then
      grep -qx "Done Initializing." "$out"
      return
    fi
    sleep 0.1
  done
}

# end_launcher [SIGNAL [group]]: sends SIGNAL to the launcher, or with `group` to its whole
# process group as a terminal's Ctrl-C does, and puts its exit status in $status. Without SIGNAL
# the launcher is to end by itself; one that runs on past the time limit is a failure, and ended.
end_launcher() {
  if [[ -n ${1-} ]]; then
    if [[ ${2-} == group ]]; then
      kill -s "$1" -- "-$launcher_pid"
    else
      kill -s "$1" "$launcher_pid"
    fi
  else
    local deadline=$((SECONDS + startup_limit_s))
    while kill -0 "$launcher_pid" 2>/dev/null; do
      if ((SECONDS > deadline)); then
        fail "the launcher did not end by itself; its output: $(<"$out")"
        kill -s TERM "$launcher_pid"
        break
      fi
      sleep 0.1
    done
  fi
  wait "$launcher_pid"
  status=$?
}

# game_pids PROGRAM: the processes running that program file.
game_pids() {
  local exe pid
  for exe in /proc/[0-9]*/exe; do
    if [[ $(readlink "$exe" 2>/dev/null) == "$1" ]]; then
      pid=${exe#/proc/}
      echo "${pid%/exe}"
    fi
  done
}

# expect_no_game_left WHAT PROGRAM: once the launcher has ended, its game must have ended too.
expect_no_game_left() {
  local pids
  pids=$(game_pids "$2")
  if [[ -n $pids ]]; then
    fail "$1: the game is still running after its launcher ended (pid $pids)"
    # shellcheck disable=SC2086
    kill -KILL $pids 2>/dev/null
  fi
}

# expect_plays_and_quits WHAT PROGRAM COMMAND...: the command starts the game, which prints its
# start-up lines and nothing else, quits cleanly on SIGTERM to the launcher, and leaves nothing
# running.
expect_plays_and_quits() {
  local what=$1 program=$2
  shift 2
  start_launcher "$@"
  wait_until_started || fail "$what: the game did not start"
  end_launcher TERM
  expect_eq "$what: exit status" 0 "$status"
  expect_eq "$what: standard output" "$startup_lines" "$(<"$out")"
  expect_no_game_left "$what" "$program"
}

# expect_every_launcher_plays ROOT: each launcher in ROOT/games (or ROOT/usr/games), started by
# its full path from an unrelated folder whose path has spaces, plays and quits, on every SDL 1.2
# library.
expect_every_launcher_plays() {
  local launcher_dir=$1/games program_dir=$1/lib/games/voidfall launcher program library
  mkdir -p "$work/a player's folder"
  cd "$work/a player's folder" || return
  for library in "${sdl_libraries[@]}"; do
    for launcher in "${launchers[@]}"; do
      program=$program_dir/${launcher//-/_}
      expect_plays_and_quits "$launcher on ${library%%|*}" "$program" \
        env LD_LIBRARY_PATH="${library#*|}" "$launcher_dir/$launcher"
    done
  done
  cd - >/dev/null || return
}
