#include "render/display_check.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {
bool IsSet(const char* value) { return value && *value; }
}  // namespace

bool DisplayAnswers(bool drawsOnWayland, char* reason, std::size_t size) {
  if (IsSet(std::getenv("SDL_VIDEODRIVER"))) return true;
  const char* display = std::getenv("DISPLAY");
  if (IsSet(display)) {
    Display* connection = XOpenDisplay(display);
    if (connection) {
      XCloseDisplay(connection);
      return true;
    }
    // On Wayland the X display is only a bridge; the library may still open its window there.
    if (drawsOnWayland && IsSet(std::getenv("WAYLAND_DISPLAY"))) return true;
    std::snprintf(reason, size, "cannot open the display \"%s\"", display);
    return false;
  }
  if (drawsOnWayland && IsSet(std::getenv("WAYLAND_DISPLAY"))) return true;
  std::snprintf(reason, size, "no display to show the window on (DISPLAY is not set)");
  return false;
}
