#!/usr/bin/env bash
# Fuzzes the replay reader with Debian's clang and libFuzzer, with AddressSanitizer and
# UndefinedBehaviorSanitizer, for a fixed time, starting from replays the writer makes (and any
# corpus kept from earlier runs). Prints libFuzzer's figures; fails on any finding, which is
# left as a crash-* file in the work folder.
#   fuzz_replay.sh SOURCE_ROOT WORK_FOLDER SECONDS
set -eu
root=${1:?usage: fuzz_replay.sh SOURCE_ROOT WORK_FOLDER SECONDS}
work=${2:?usage: fuzz_replay.sh SOURCE_ROOT WORK_FOLDER SECONDS}
seconds=${3:?usage: fuzz_replay.sh SOURCE_ROOT WORK_FOLDER SECONDS}
if ! command -v clang++ >/dev/null; then
  echo "clang++ is missing: sudo apt-get install clang libclang-rt-14-dev"
  exit 2
fi
mkdir -p "$work/corpus"
cd "$work"
# A finding of an earlier run is not this run's.
rm -f crash-* leak-* timeout-* oom-*

flags=(-std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
  -I"$root")
clang++ "${flags[@]}" "$root"/replay/*.cpp "$root/tests/replay/replay_reader_fuzz.cpp" \
  -o replay_reader_fuzz
# Seeds: replays of every shape the writer makes, written by a small program of the writer's own.
clang++ -std=c++17 -O1 -I"$root" "$root"/replay/replay_writer.cpp "$root"/replay/crc32.cpp \
  "$root"/replay/replay_format.cpp "$root/tests/replay/replay_seeds.cpp" -o replay_seeds
./replay_seeds corpus

printf 'kw1="VFREPLAY"\nkw2="VEND"\nkw3="\\xfe"\nkw4="\\xff"\n' >replay.dict
# No single allocation may pass 64 MB (a count from the file trusted would); the whole process may
# grow to 1 GB, which AddressSanitizer's quarantine of freed memory reaches over millions of inputs.
./replay_reader_fuzz -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 -malloc_limit_mb=64 -max_len=4096 \
  -dict=replay.dict -print_final_stats=1 corpus 2>&1 |
  grep -E '^(#[0-9]+ +DONE|stat::|INFO: Running|==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)' ||
  true
# libFuzzer stops at its first finding and leaves it as a crash-, leak- or timeout- file.
if compgen -G 'crash-*' >/dev/null || compgen -G 'leak-*' >/dev/null ||
  compgen -G 'timeout-*' >/dev/null || compgen -G 'oom-*' >/dev/null; then
  echo "The fuzzer found an input the reader does not survive: $(ls crash-* leak-* timeout-* oom-* 2>/dev/null)"
  exit 1
fi
echo "No finding in $seconds seconds."
