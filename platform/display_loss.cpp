#include "platform/display_loss.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {
// The X library's own names, by their shapes: a handler of a broken connection, given the display,
// and the call that installs one for every display, returning the one it replaces.
struct XDisplay;
using IOErrorHandler = int (*)(XDisplay* display);
using SetIOErrorHandler = IOErrorHandler (*)(IOErrorHandler handler);

// The X library's name as the SDL libraries load it.
constexpr const char* kXLibrary = "libX11.so.6";
// The status a game ends with when its display went away: a normal end, as on a hang-up.
constexpr int kExitDisplayLost = 0;

DisplayLossShutdown s_shutdown = nullptr;

// A handler that returns has the X library end the process there and then (older versions), or
// hand over to the display's exit handler, which by default does the same. So this one does not
// return: it runs the game's shutdown and ends the process itself. The rest of the usual shutdown
// (the window, SDL's own) would only meet the broken connection again.
int OnDisplayLost(XDisplay*) {
  // The shutdown runs once; should it meet the display again, the second call only ends.
  static bool s_ending = false;
  if (!s_ending) {
    s_ending = true;
    if (s_shutdown) s_shutdown();
  }
  std::fflush(nullptr);
  std::_Exit(kExitDisplayLost);
}
}  // namespace

bool CatchDisplayLoss(DisplayLossShutdown shutdown) {
  // Only a library already loaded (by SDL, for its window) is taken: the game does not bring the
  // X library in where SDL does not use it. The handle is kept for as long as the process runs.
  void* xlib = dlopen(kXLibrary, RTLD_LAZY | RTLD_NOLOAD);
  if (!xlib) return false;
  const auto install = reinterpret_cast<SetIOErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"));
  if (!install) return false;
  s_shutdown = shutdown;
  // The handler SDL may have put there is replaced, not called: it ends the process as the X
  // library's default does.
  install(OnDisplayLost);
  return true;
}

}  // namespace platform
