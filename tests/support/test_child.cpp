#include "tests/support/test_child.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

void EndWithTheTest(pid_t test, int signal) {
  prctl(PR_SET_PDEATHSIG, signal);
  // The test may have ended between the fork and the call, before there was anything to signal.
  if (getppid() != test) raise(signal);
}
