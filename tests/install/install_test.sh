#!/usr/bin/env bash
# install_test.sh CMAKE BUILD_DIR: installs the game built in BUILD_DIR into a temporary prefix
# (`cmake --install`) and checks the installed game as a player and a desktop meet it: every
# launcher starts its game from any folder, also through a symbolic link or the PATH; the sound
# fallback and its limits; signals reach the game; a broken install is named, not started; the
# desktop entries, the metadata and the manual page pass their validators.
source "$(dirname "${BASH_SOURCE[0]}")/launcher_checks.bash"

cmake=$1
build=$2
prefix="$work/install root"  # an install prefix with a space in it
programs=$prefix/lib/games/voidfall
data=$prefix/share/games/voidfall

if ! "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  fail "cmake --install failed"
  finish_checks
fi

# Each launcher plays from an unrelated folder, with the player's audio driver.
expect_every_launcher_plays "$prefix"

# Through a symbolic link in another folder, and by name on the PATH.
mkdir -p "$work/my bin"
ln -s "$prefix/games/voidfall-escape" "$work/my bin/escape"
cd "$work" || exit 1
expect_plays_and_quits "through a symbolic link" "$programs/voidfall_escape" "$work/my bin/escape"
expect_plays_and_quits "found on the PATH" "$programs/voidfall_outposts" \
  env PATH="$prefix/games:$PATH" voidfall-outposts

# The player's options reach the game through the launcher: --help lists them without starting
# the game, and a bad value is named in one line before the game starts at the default scale.
what="--help through the launcher"
start_launcher "$prefix/games/voidfall-arcade" --help
end_launcher
expect_eq "$what: exit status" 0 "$status"
grep -qF -- "--scale N|auto" "$out" || fail "$what: no options listed: $(<"$out")"
expect_eq "$what: the command it names" "Usage: voidfall-arcade" "$(head -n 1 "$out" | cut -d' ' -f1-2)"
grep -qF "Initializing SDL." "$out" && fail "$what: the game started"

what="a bad scale through the launcher"
start_launcher "$prefix/games/voidfall-arcade" --scale 0
wait_until_started || fail "$what: the game did not start"
end_launcher TERM
expect_eq "$what: exit status" 0 "$status"
expect_eq "$what: standard output" \
  "Ignoring the scale --scale \"0\": it is a whole number from 1 to 8, or auto; using 1."$'\n'"$startup_lines" \
  "$(<"$out")"

# Stand-ins for the machine put in front of the arcade program: one whose sound device opens
# (the real program plays on the dummy driver), and one without a sound device (unless the
# player chose an audio driver, the real program gets one that cannot open). Either way the
# launcher, seeing no audio driver chosen, runs the game as its child.
arcade=$programs/voidfall_arcade
mv "$arcade" "$arcade.real"
stand_in() {
  printf '#!/bin/sh\n%s\nexec "$0.real"\n' "$1" >"$arcade"
  chmod +x "$arcade"
}
sound_works='export SDL_AUDIODRIVER=${SDL_AUDIODRIVER-dummy}'
no_sound_device='[ -n "${SDL_AUDIODRIVER+set}" ] ||
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/nonexistent/voidfall.raw'

stand_in "$sound_works"
expect_plays_and_quits "a child game, SIGTERM to its launcher" "$arcade.real" \
  env -u SDL_AUDIODRIVER "$prefix/games/voidfall-arcade"

what="a child game, Ctrl-C to its launcher's process group"
start_launcher env -u SDL_AUDIODRIVER "$prefix/games/voidfall-arcade"
wait_until_started || fail "$what: the game did not start"
end_launcher INT group
expect_eq "$what: exit status" 0 "$status"
expect_no_game_left "$what" "$arcade.real"

what="a child game that fails to start"
start_launcher env -u SDL_AUDIODRIVER SDL_VIDEODRIVER=no-such-driver \
  "$prefix/games/voidfall-arcade"
end_launcher
expect_eq "$what: exit status passed on" 1 "$status"
expect_eq "$what: started once" 1 "$(grep -cx "Initializing SDL." "$out")"

stand_in "$no_sound_device"
for library in "${sdl_libraries[@]}"; do
  what="no sound device, on ${library%%|*}"
  start_launcher env -u SDL_AUDIODRIVER LD_LIBRARY_PATH="${library#*|}" \
    "$prefix/games/voidfall-arcade"
  wait_until_started || fail "$what: the game did not start without sound"
  end_launcher TERM
  expect_eq "$what: exit status" 0 "$status"
  expect_eq "$what: the failed start, then the game, each line once" \
    "$audio_warning|Initializing SDL.|Initializing Engine.|Done Initializing." \
    "$(grep -v "^- Reason: " "$out" | paste -sd '|')"
  expect_eq "$what: the launcher says so once" 1 "$(grep -cxF "$no_sound_note" "$err")"
  expect_no_game_left "$what" "$arcade.real"
done

# The warning on a line that a library began before it (the classic SDL 1.2 starts its text-mode
# video driver with escape codes and no line end), with a reason in other words: the launcher
# still starts the game again without sound.
stand_in "$(printf '%s\n' \
  'if [ -z "${SDL_AUDIODRIVER+set}" ]; then' \
  "  printf 'Initializing SDL.\\n\\033[?1049h%s\\n- Reason: worded otherwise\\n' \"$audio_warning\"" \
  '  exit 1' \
  'fi')"
what="no sound device, the warning sharing its line"
start_launcher env -u SDL_AUDIODRIVER "$prefix/games/voidfall-arcade"
wait_until_started || fail "$what: the game did not start without sound"
end_launcher TERM
expect_eq "$what: exit status" 0 "$status"
expect_eq "$what: the launcher says so once" 1 "$(grep -cxF "$no_sound_note" "$err")"
expect_no_game_left "$what" "$arcade.real"
stand_in "$no_sound_device"

what="no sound device with an audio driver the player chose"
start_launcher env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/nonexistent/voidfall.raw \
  "$prefix/games/voidfall-arcade"
end_launcher
expect_eq "$what: exit status" 1 "$status"
expect_eq "$what: started once" 1 "$(grep -cx "Initializing SDL." "$out")"
grep -qxF "$audio_warning" "$out" || fail "$what: no audio warning"
grep -qF "$no_sound_note" "$err" && fail "$what: the launcher fell back to no sound"
mv "$arcade.real" "$arcade"

# No display, on every library: the window cannot be shown, so the game says so and ends with 1,
# also where the library would fall back on drawing off screen or as characters in the terminal.
# The game asks before it starts its sound, so the reason is the last line and nothing blames the
# sound, whether a sound device could be opened or not.
for library in "${sdl_libraries[@]}"; do
  what="no display, on ${library%%|*}"
  start_launcher env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER -u DISPLAY -u WAYLAND_DISPLAY \
    LD_LIBRARY_PATH="${library#*|}" "$prefix/games/voidfall-arcade"
  end_launcher
  expect_eq "$what: exit status" 1 "$status"
  expect_eq "$what: standard output" \
    "Initializing SDL."$'\n'"Unable to set 640x480 video: no display to show the window on (DISPLAY is not set)" \
    "$(cat -v "$out")"
  expect_eq "$what: standard error" "" "$(<"$err")"
done

# A broken install: one line naming what is missing, a failure status, and no game.
expect_refused() {
  local what=$1 named=$2
  start_launcher "$prefix/games/voidfall"
  end_launcher
  [[ $status -ne 0 ]] || fail "$what: exit status 0"
  expect_eq "$what: standard output" "" "$(<"$out")"
  expect_eq "$what: lines on standard error" 1 "$(wc -l <"$err")"
  grep -qF "$named" "$err" || fail "$what: the message does not name $named: $(<"$err")"
}
mv "$data/music.wav" "$work/music.wav"
expect_refused "a data file missing" "$data"
mv "$work/music.wav" "$data/music.wav"
mv "$data" "$work/data"
expect_refused "the data folder missing" "$data"
mv "$work/data" "$data"
mv "$programs/voidfall" "$work/voidfall"
expect_refused "the program missing" "$programs/voidfall"
mv "$work/voidfall" "$programs/voidfall"

# A desktop entry per launcher, naming an installed launcher, icon and program (the window's
# class is the program's file name), that passes the validator.
entry_value() { sed -n "s/^$2=//p" "$1"; }
for launcher in "${launchers[@]}"; do
  entry=$prefix/share/applications/$launcher.desktop
  if [[ ! -f $entry ]]; then
    fail "no desktop entry for $launcher"
    continue
  fi
  expect_eq "$launcher.desktop: Exec" "$launcher --scale auto" "$(entry_value "$entry" Exec)"
  expect_eq "$launcher.desktop: StartupWMClass" "${launcher//-/_}" \
    "$(entry_value "$entry" StartupWMClass)"
  for size in 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/$(entry_value "$entry" Icon).png
    [[ -f $icon ]] || fail "$launcher.desktop: no icon $icon"
  done
  if command -v desktop-file-validate >/dev/null; then
    expect_eq "$launcher.desktop: desktop-file-validate" "" "$(desktop-file-validate "$entry" 2>&1)"
  fi
done
command -v desktop-file-validate >/dev/null ||
  echo "desktop-file-validate is not installed: desktop entries not validated"

metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
expect_eq "metainfo files" 1 "${#metainfo[@]}"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "${metainfo[@]}" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(<"$work/appstream.log")"
else
  echo "appstreamcli is not installed: metadata not validated"
fi

# One manual page, reached by every launcher's name, rendered without a warning.
if command -v man >/dev/null; then
  for launcher in "${launchers[@]}"; do
    page=$prefix/share/man/man6/$launcher.6.gz
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >"$work/$launcher.txt")
    expect_eq "man page $launcher: warnings" "" "$warnings"
    grep -q "^EXIT STATUS" "$work/$launcher.txt" || fail "man page $launcher: not rendered"
  done
else
  echo "man is not installed: manual page not rendered"
fi
if command -v mandoc >/dev/null; then
  page=$prefix/share/man/man6/voidfall.6.gz
  expect_eq "mandoc -T lint" "" "$(mandoc -T lint "$page" 2>&1)"
else
  echo "mandoc is not installed: manual page not linted"
fi

# In a real window on a private X server, on every library: each launcher's window has the class
# its desktop entry names for it (so a desktop groups the window under its menu entry), and Esc
# pressed in the focused window ends the game with 0.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xprop >/dev/null; then
  # -displayfd picks a free display; -noreset keeps the server up when a game's window closes.
  exec {display_fd}>"$work/display"
  Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  started_pids+=($!)
  exec {display_fd}>&-
  for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
  x_display=:$(<"$work/display")
  for library in "${sdl_libraries[@]}"; do
    for launcher in "${launchers[@]}"; do
      what="$launcher in a window, on ${library%%|*}"
      class=$(entry_value "$prefix/share/applications/$launcher.desktop" StartupWMClass)
      # The system's display libraries keep memory to the end, which is not the game's: the
      # sanitizer build's programs are not asked for leaks here (the headless runs check them).
      start_launcher env -u SDL_VIDEODRIVER DISPLAY="$x_display" LD_LIBRARY_PATH="${library#*|}" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$prefix/games/$launcher"
      wait_until_started || fail "$what: the game did not start"
      window=$(DISPLAY=$x_display timeout 20 xdotool search --sync --class "^$class\$" | head -n1)
      if [[ -z $window ]]; then
        fail "$what: no window of the class $class"
        end_launcher TERM
        continue
      fi
      expect_eq "$what: WM_CLASS" "WM_CLASS(STRING) = \"$class\", \"$class\"" \
        "$(DISPLAY=$x_display xprop -id "$window" WM_CLASS)"
      DISPLAY=$x_display xdotool windowfocus --sync "$window" key Escape
      end_launcher
      expect_eq "$what: exit status after Esc" 0 "$status"
      expect_no_game_left "$what" "$programs/${launcher//-/_}"
    done
  done
else
  echo "Xvfb, xdotool or xprop is not installed: the launchers are not tried in a real window"
fi

# The licence texts of the code and of the font.
copyright=$prefix/share/doc/voidfall/copyright
grep -qx "License: Expat" "$copyright" || fail "no licence of the code in $copyright"
grep -qx "License: Bitstream-Vera" "$copyright" || fail "no licence of the font in $copyright"

finish_checks
