#!/usr/bin/env bash
# The real programs in a real window on a private X server (Xvfb), each measured against a bare
# SDL program that only fills and flips the same window at the display's pace: ticks and frames
# per second, CPU used, the time to the first frame and the memory held. The programs run as they
# are; a library preloaded into each (tools/program_probe.cpp) counts from outside. Sound goes to
# SDL's dummy driver, so every program plays without a sound card.
#   bash tools/benchmark_programs.sh [SECONDS] [ROUNDS] [BUILD_DIR]
# Every program runs ROUNDS times (3 by default) for SECONDS (20), taking turns, and the table
# shows the median of its rounds, so that a busy moment of a shared machine weighs less.
# Needs the Debian packages xvfb and x11-utils; without them it says so and stops.
set -euo pipefail

seconds=${1:-20}
rounds=${2:-3}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${3:-$root/build}" && pwd)
probe=$build/tools/libprogram_probe.so
for tool in Xvfb xwininfo; do
  command -v $tool >/dev/null || { echo "benchmark_programs: $tool is missing (apt-get install xvfb x11-utils)"; exit 2; }
done
[ -f "$probe" ] || { echo "benchmark_programs: build first ($probe is missing)"; exit 2; }

display=":$(( 400 + RANDOM % 400 ))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do DISPLAY=$display xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done

reports=$(mktemp -d)
# run NAME PROGRAM SYNC: runs PROGRAM for the set time with the flip's wait for the display set
# to SYNC, then asks it to quit; the probe writes its report.
run() {
  (cd "$build/game" && DISPLAY=$display SDL_AUDIODRIVER=dummy SDL12COMPAT_SYNC_TO_VBLANK=$3 \
    VOIDFALL_PROBE_REPORT="$reports/$1" LD_PRELOAD="$probe" "$2" >/dev/null 2>&1) &
  local pid=$!
  sleep "$seconds"
  pkill -TERM -P $pid 2>/dev/null || true
  wait $pid || true
}
programs=(bare_window voidfall voidfall_escape voidfall_outposts voidfall_arcade)
for round in $(seq "$rounds"); do
  for sync in 1 0; do
    for program in "${programs[@]}"; do
      path=./$program
      [ "$program" = bare_window ] && path=$build/tools/bare_window
      run "$program.$sync.$round" "$path" $sync
    done
  done
done

# The figures of one run, a line: ticks/s frames/s CPU% first-frame-ms max-RSS-kB.
figures() {
  awk '{ v[$1] = $2 }
       END { running = v["wall_seconds"] - v["first_frame_ms"] / 1000
             printf "%f %f %f %f %f\n", v["ticks"] / running, v["frames"] / running,
                    100 * v["cpu_seconds"] / v["wall_seconds"], v["first_frame_ms"], v["max_rss_kb"] }' "$1"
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

echo "Each program ran ${rounds} x ${seconds} s in a 640 x 480 window on Xvfb, medians shown; SYNC is"
echo "SDL12COMPAT_SYNC_TO_VBLANK. CPU is the share of one core; first frame and memory are compared"
echo "with bare_window's at the same SYNC."
echo
printf "| %-17s | %4s | %7s | %8s | %5s | %15s | %18s |\n" program SYNC ticks/s frames/s CPU "first frame" "memory (max RSS)"
printf "|%s|%s|%s|%s|%s|%s|%s|\n" -------------------  ------ --------- ---------- ------- ----------------- --------------------
for sync in 1 0; do
  read -r _ _ _ bare_first bare_rss < <(medians "bare_window.$sync")
  for program in "${programs[@]}"; do
    read -r ticks frames cpu first rss < <(medians "$program.$sync")
    awk -v p="$program" -v s="$sync" -v t="$ticks" -v f="$frames" -v c="$cpu" -v ff="$first" \
        -v r="$rss" -v bf="$bare_first" -v br="$bare_rss" 'BEGIN {
      printf "| %-17s | %4s | %7.1f | %8.1f | %4.1f%% | %5.0f ms %5.2fx | %7.1f MB %+6.1f |\n",
             p, s, t, f, c, ff, ff / bf, r / 1024, (r - br) / 1024 }'
  done
done
rm -rf "$reports"
