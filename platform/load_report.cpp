/*
 * Prints one line naming the file, the working folder or "the working folder" when getcwd fails,
 * and the reason or "unknown reason".
 */
#include "platform/load_report.h"

#include <unistd.h>

#include <climits>
#include <cstdio>

namespace platform {

void ReportLoadFailure(const char* file, const char* reason) {
  char folder[PATH_MAX];
  if (!getcwd(folder, sizeof folder)) std::snprintf(folder, sizeof folder, "the working folder");
  std::printf("Could not load \"%s\" from %s: %s\n", file, folder,
              reason && *reason ? reason : "unknown reason");
}

}  // namespace platform
