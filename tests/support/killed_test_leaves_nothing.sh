#!/usr/bin/env bash
# Starts a test as ctest starts it, kills it with SIGKILL in the middle of its run (once the
# processes named have all started), and fails if anything it started is still running shortly
# after: each process the test started carries a mark in its environment, so it is found however
# far from the test it has moved (orphans go to init). Whatever is found is named and killed.
#   killed_test_leaves_nothing.sh NAMES COMMAND [ARGUMENT...]
# NAMES: the process names to wait for, separated by commas (as in /proc/PID/comm).
# Exits 77 (skipped) when the test ends with 77 before they have started.
set -u
names=${1:?usage: killed_test_leaves_nothing.sh NAMES COMMAND [ARGUMENT...]}
shift
mark="voidfall_killed_test_$$_${RANDOM}"
# How long the test may take to start every process named, and how long its processes may take to
# end once it is killed (s); both are limits on a loaded machine, not measures.
start_limit=180
end_limit=20

# The ids of the processes carrying the mark, and what each runs.
marked() {
  local environ pid
  for environ in $(grep -lzx "VOIDFALL_TEST_MARK=$mark" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    echo "$pid $(tr '\0' ' ' 2>/dev/null </proc/"$pid"/cmdline | cut -c1-120)"
  done
}
# Whether a marked process of each name runs.
all_started() {
  local name pid found
  for name in ${names//,/ }; do
    found=
    while read -r pid _; do
      [ "$(cat /proc/"$pid"/comm 2>/dev/null)" = "$name" ] && { found=1; break; }
    done < <(marked)
    [ -n "$found" ] || return 1
  done
}

VOIDFALL_TEST_MARK=$mark "$@" >/dev/null 2>&1 &
test_pid=$!
started=
for _ in $(seq $((start_limit * 5))); do
  if ! kill -0 "$test_pid" 2>/dev/null; then
    wait "$test_pid"
    status=$?
    [ "$status" = 77 ] && { echo "SKIPPED: the test skipped itself"; exit 77; }
    echo "the test ended (status $status) before $names had all started"
    exit 1
  fi
  all_started && { started=1; break; }
  sleep 0.2
done
[ -n "$started" ] || echo "not all of $names started in ${start_limit} s; the test is killed anyway"
echo "running before the kill:"
marked
kill -KILL "$test_pid"
wait "$test_pid" 2>/dev/null

for _ in $(seq $((end_limit * 5))); do
  left=$(marked)
  [ -z "$left" ] && { echo "nothing left behind"; [ -n "$started" ]; exit; }
  sleep 0.2
done
echo "left behind ${end_limit} s after the test was killed:"
echo "$left"
while read -r pid _; do kill -KILL "$pid" 2>/dev/null; done <<<"$left"
exit 1
