#include "render/window_place.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {
// The window that holds `window` among the desktop's own: the window manager's frame around it,
// or the window itself under no manager. 0 when the server cannot say.
Window OutermostWindow(Display* display, Window window) {
  for (;;) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
    if (children) XFree(children);
    if (parent == root || parent == 0) return window;
    window = parent;
  }
}

// SDL's connection to the X server and the window the window manager manages, held for as long
// as the object lives: SDL's own thread may use the connection too.
class ManagedWindow {
 public:
  ManagedWindow() {
    SDL_VERSION(&m_info.version);
    if (SDL_GetWMInfo(&m_info) <= 0 || m_info.subsystem != SDL_SYSWM_X11) return;
    m_display = m_info.info.x11.display;
    m_window = m_info.info.x11.wmwindow ? m_info.info.x11.wmwindow : m_info.info.x11.window;
    if (m_display && m_window && m_info.info.x11.lock_func) m_info.info.x11.lock_func();
  }
  ~ManagedWindow() {
    if (m_display && m_window && m_info.info.x11.unlock_func) m_info.info.x11.unlock_func();
  }
  ManagedWindow(const ManagedWindow&) = delete;
  ManagedWindow& operator=(const ManagedWindow&) = delete;

  Display* Connection() const { return m_window ? m_display : nullptr; }
  Window Id() const { return m_window; }

 private:
  SDL_SysWMinfo m_info;
  Display* m_display = nullptr;
  Window m_window = 0;
};
}  // namespace

bool ReadWindowPlace(int* x, int* y) {
  const ManagedWindow managed;
  Display* display = managed.Connection();
  if (!display) return false;
  const Window outermost = OutermostWindow(display, managed.Id());
  XWindowAttributes attributes;
  if (!outermost || !XGetWindowAttributes(display, outermost, &attributes)) return false;
  *x = attributes.x;
  *y = attributes.y;
  return true;
}

void PutWindowAt(int x, int y) {
  const ManagedWindow managed;
  Display* display = managed.Connection();
  if (!display) return;
  // Under a window manager the request is its to grant, and it places the frame's corner there.
  XMoveWindow(display, managed.Id(), x, y);
  XFlush(display);
}
