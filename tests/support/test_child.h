#pragma once

#include <sys/types.h>

// For a process a test starts (the program under test, an X server, a window manager): called in
// the child between fork and exec, it has the kernel send `signal` to the child when the test
// process ends, however it ends (a crash, or ctest killing it at its timeout), so nothing a test
// started outlives it. `test` is the test process's id, read before the fork: a test already gone
// by then ends the child at once. The setting survives exec.
void EndWithTheTest(pid_t test, int signal);
