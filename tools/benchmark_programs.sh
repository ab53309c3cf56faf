#!/usr/bin/env bash
# The real programs in a real window on a private X server (Xvfb), each measured against a bare
# SDL program that only fills and flips the same window at the display's pace: ticks and frames
# per second, CPU used, the time to the first frame and the memory held. The programs run as they
# are; a library preloaded into each (tools/program_probe.cpp) counts from outside. Sound goes to
# SDL's dummy driver, so every program plays without a sound card.
#   bash tools/benchmark_programs.sh [SECONDS] [ROUNDS] [BUILD_DIR]
# Every program runs ROUNDS times (3 by default) for SECONDS (10), taking turns, and the tables
# show the median of its rounds, so that a busy moment of a shared machine weighs less.
# A second table shows the larger windows: voidfall and bare_window at scales 2 and 3 and filling
# the screen, the other programs at scale 2, each with its CPU against its own window at scale 1
# and against bare_window's at the same scale, which scales its frame with a plain loop. The
# screen is large enough for all of them.
# Needs the Debian packages xvfb and x11-utils; without them it says so and stops.
set -euo pipefail

seconds=${1:-10}
rounds=${2:-3}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${3:-$root/build}" && pwd)
probe=$build/tools/libprogram_probe.so
for tool in Xvfb xwininfo; do
  command -v $tool >/dev/null || { echo "benchmark_programs: $tool is missing (apt-get install xvfb x11-utils)"; exit 2; }
done
[ -f "$probe" ] || { echo "benchmark_programs: build first ($probe is missing)"; exit 2; }

# The screen, pixels: the frame at scale 3 (1920 x 1440) fits it, and filled it shows the frame at
# scale 3 between bars.
screen_width=2560
screen_height=1440
full_scale=$(( screen_width / 640 < screen_height / 480 ? screen_width / 640 : screen_height / 480 ))
display=":$(( 400 + RANDOM % 400 ))"
Xvfb "$display" -screen 0 ${screen_width}x${screen_height}x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do DISPLAY=$display xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done

reports=$(mktemp -d)
# run NAME PROGRAM SYNC [OPTION...]: runs PROGRAM with the options for the set time with the
# flip's wait for the display set to SYNC, then asks it to quit; the probe writes its report.
run() {
  (cd "$build/game" && DISPLAY=$display SDL_AUDIODRIVER=dummy SDL12COMPAT_SYNC_TO_VBLANK=$3 \
    VOIDFALL_PROBE_REPORT="$reports/$1" LD_PRELOAD="$probe" "$2" "${@:4}" >/dev/null 2>&1) &
  local pid=$!
  sleep "$seconds"
  pkill -TERM -P $pid 2>/dev/null || true
  wait $pid || true
}
programs=(bare_window voidfall voidfall_escape voidfall_outposts voidfall_arcade)
# The larger windows, PROGRAM:WINDOW, WINDOW a scale or "full"; all with the display's pace. The
# window at scale 1 is the first table's, with SYNC 1.
scaled=(bare_window:2 voidfall:2 voidfall_escape:2 voidfall_outposts:2 voidfall_arcade:2
        bare_window:3 voidfall:3 bare_window:full voidfall:full)
path_of() {
  if [ "$1" = bare_window ]; then echo "$build/tools/bare_window"; else echo "./$1"; fi
}
for round in $(seq "$rounds"); do
  for sync in 1 0; do
    for program in "${programs[@]}"; do
      run "$program.$sync.$round" "$(path_of "$program")" $sync
    done
  done
  for entry in "${scaled[@]}"; do
    program=${entry%:*} window=${entry#*:}
    if [ "$window" = full ]; then options=(--fullscreen); else options=(--scale "$window"); fi
    run "$program.w$window.$round" "$(path_of "$program")" 1 "${options[@]}"
  done
done

# The figures of one run, a line: ticks/s frames/s CPU% first-frame-ms max-RSS-kB play-CPU%, the
# last from the first frame on, without the start-up.
figures() {
  awk '{ v[$1] = $2 }
       END { running = v["wall_seconds"] - v["first_frame_ms"] / 1000
             printf "%f %f %f %f %f %f\n", v["ticks"] / running, v["frames"] / running,
                    100 * v["cpu_seconds"] / v["wall_seconds"], v["first_frame_ms"], v["max_rss_kb"],
                    100 * v["play_cpu_seconds"] / v["play_wall_seconds"] }' "$1"
}
# The median of each column over the rounds of one program.
medians() {
  for round in $(seq "$rounds"); do figures "$reports/$1.$round"; done |
    awk '{ for (c = 1; c <= NF; ++c) col[c, NR] = $c }
         END { for (c = 1; c <= NF; ++c) {
                 n = 0; for (r = 1; r <= NR; ++r) s[++n] = col[c, r]
                 for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (s[j] < s[i]) { t = s[i]; s[i] = s[j]; s[j] = t }
                 printf "%s%f", (c > 1 ? " " : ""), (n % 2 ? s[(n + 1) / 2] : (s[n / 2] + s[n / 2 + 1]) / 2) }
               print "" }'
}

echo "Each program ran ${rounds} x ${seconds} s in a 640 x 480 window on a ${screen_width} x ${screen_height} Xvfb"
echo "screen, medians shown; SYNC is SDL12COMPAT_SYNC_TO_VBLANK. CPU is the share of one core; first"
echo "frame and memory are compared with bare_window's at the same SYNC."
echo
printf "| %-17s | %4s | %7s | %8s | %5s | %15s | %18s |\n" program SYNC ticks/s frames/s CPU "first frame" "memory (max RSS)"
printf "|%s|%s|%s|%s|%s|%s|%s|\n" -------------------  ------ --------- ---------- ------- ----------------- --------------------
for sync in 1 0; do
  read -r _ _ _ bare_first bare_rss _ < <(medians "bare_window.$sync")
  for program in "${programs[@]}"; do
    read -r ticks frames cpu first rss _ < <(medians "$program.$sync")
    awk -v p="$program" -v s="$sync" -v t="$ticks" -v f="$frames" -v c="$cpu" -v ff="$first" \
        -v r="$rss" -v bf="$bare_first" -v br="$bare_rss" 'BEGIN {
      printf "| %-17s | %4s | %7.1f | %8.1f | %4.1f%% | %5.0f ms %5.2fx | %7.1f MB %+6.1f |\n",
             p, s, t, f, c, ff, ff / bf, r / 1024, (r - br) / 1024 }'
  done
done

echo
echo "The larger windows, SYNC 1. ticks/s is the world's pace (38.5 when it keeps up); CPU is the share"
echo "of one core from the first frame on, and per frame shown; the ratios compare the CPU with the"
echo "same program's window at scale 1 and with bare_window's in the same window."
echo
printf "| %-17s | %-22s | %7s | %8s | %6s | %8s | %5s | %7s |\n" program window ticks/s frames/s CPU "ms/frame" "vs 1x" "vs bare"
printf "|%s|%s|%s|%s|%s|%s|%s|%s|\n" -------------------  ------------------------ --------- ---------- -------- ---------- ------- ---------
for window in 1 2 3 full; do
  for program in "${programs[@]}"; do
    key=$program.w$window
    [ "$window" = 1 ] && key=$program.1
    [ -f "$reports/$key.1" ] || continue
    bare_key=bare_window.w$window
    [ "$window" = 1 ] && bare_key=bare_window.1
    read -r ticks frames _ _ _ cpu < <(medians "$key")
    read -r _ _ _ _ _ one < <(medians "$program.1")
    read -r _ _ _ _ _ bare < <(medians "$bare_key")
    if [ "$window" = full ]; then
      label="full ${screen_width}x${screen_height} (${full_scale}x)"
    else
      label="$((640 * window))x$((480 * window)) (${window}x)"
    fi
    awk -v p="$program" -v w="$label" -v t="$ticks" -v f="$frames" -v c="$cpu" -v o="$one" \
        -v b="$bare" 'BEGIN {
      printf "| %-17s | %-22s | %7s | %8.1f | %5.1f%% | %8.2f | %4.2fx | %6.2fx |\n",
             p, w, (p == "bare_window" ? "-" : sprintf("%.1f", t)), f, c, 10 * c / f, c / o, c / b }'
  done
done
rm -rf "$reports"
