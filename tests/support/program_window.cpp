/*
 * Runs a game program as a child process on a PrivateXServer and drives it through X. The
 * constructor forks and executes the program with DISPLAY pointing at the server and dummy audio,
 * applies the caller's settings and sends the program's output to a temporary file. Locate finds
 * the program's viewable window by its _NET_WM_PID and caches it. FindWindow is called before
 * MovePointer and RequestClose, which use the cached window. Ended reaps the child and clears both
 * pid and window. The destructor kills the program and removes the output file.
 */
#include "tests/support/program_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/test_child.h"

namespace {
// How often a waiting loop looks again: often enough to see a shot that crosses the window in a
// third of a second, and idle enough to leave the processor to the program.
constexpr auto kPollPause = std::chrono::milliseconds(5);

using Steady = std::chrono::steady_clock;

// The process id a window's owner put on it (SDL sets _NET_WM_PID), or 0.
unsigned long WindowPid(Display* display, Window window) {
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  unsigned long pid = 0;
  // Asks for one 32-bit unit of the property, of type CARDINAL; when no such property exists, data
  // stays null.
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                         &count, &left, &data) == Success &&
      data) {
    // Xlib hands format-32 property data back as longs, hence the unsigned long read.
    if (format == 32 && count == 1) pid = *reinterpret_cast<unsigned long*>(data);
    XFree(data);
  }
  return pid;
}

// The shift that brings a channel mask's lowest bit to bit 0.
int MaskShift(unsigned long mask) {
  // For example, a mask of 0xFF00 gives 8; a zero mask gives 0 instead of looping forever.
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}
}  // namespace

ProgramWindow::ProgramWindow(const PrivateXServer& server, const std::string& program,
                             const Settings& settings, const std::vector<std::string>& arguments)
    : m_server(server) {
  // execv takes char*, hence the casts. argv[0] is the program path, and the list ends with the
  // nullptr pushed below.
  std::vector<char*> argv = {const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // mkstemp rewrites the XXXXXX in place, so the name must be a writable array. On failure
  // m_outputFile stays empty and the child keeps the test's output.
  char path[] = "/tmp/voidfall_window_output_XXXXXX";
  const int output = mkstemp(path);
  if (output >= 0) m_outputFile = path;
  const pid_t test = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    EndWithTheTest(test, SIGKILL);
    if (output >= 0) {
      dup2(output, STDOUT_FILENO);
      dup2(output, STDERR_FILENO);
    }
    // These are cleared so SDL is not steered to another video driver or to Wayland, and opens on
    // the private X display.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");
    setenv("DISPLAY", server.Name().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Caller settings come last, so they can override SDL_AUDIODRIVER.
    for (const auto& setting : settings) {
      setenv(setting.first.c_str(), setting.second.c_str(), 1);
    }
    execv(program.c_str(), argv.data());
    // _exit is used when exec fails, so the child does not run the test's atexit handlers or flush
    // its copied buffers.
    _exit(127);
  }
  // The parent closes its copy of the descriptor; the child writes through its own.
  if (output >= 0) close(output);
  // A failed fork leaves -1 here, which Ended and the destructor treat as already ended.
  m_pid = pid;
}

ProgramWindow::~ProgramWindow() {
  if (m_pid > 0) {
    kill(m_pid, SIGKILL);
    int status = 0;
    waitpid(m_pid, &status, 0);
  }
  if (!m_outputFile.empty()) std::remove(m_outputFile.c_str());
}

bool ProgramWindow::FindWindow(std::chrono::milliseconds limit) {
  const auto deadline = Steady::now() + limit;
  // The wait stops early if the program exits.
  while (!Ended(false) && Steady::now() < deadline) {
    if (Locate()) return true;
    std::this_thread::sleep_for(kPollPause);
  }
  return false;
}

bool ProgramWindow::Locate() const {
  Display* display = m_server.Connection();
  XWindowAttributes attributes;
  auto shown = [&](Window window) {
    return XGetWindowAttributes(display, window, &attributes) &&
           attributes.map_state == IsViewable;
  };
  // A cached window is reused while it is still viewable; otherwise the tree is searched again.
  if (m_window && shown(m_window)) return true;
  m_window = 0;
  if (m_pid <= 0) return false;
  // A window manager puts each program's window into a frame of its own, so the window is looked
  // for in the whole tree, not only among the root's children.
  std::function<void(Window)> search = [&](Window window) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return;
    // The search is depth first and stops at the first viewable window whose pid matches.
    for (unsigned i = 0; i < count && !m_window; ++i) {
      if (WindowPid(display, children[i]) == static_cast<unsigned long>(m_pid) &&
          shown(children[i])) {
        m_window = children[i];
      } else {
        search(children[i]);
      }
    }
    if (children) XFree(children);
  };
  search(DefaultRootWindow(display));
  if (!m_window) return false;
  // Without a window manager nobody gives the window the keyboard.
  XSetInputFocus(display, m_window, RevertToParent, CurrentTime);
  // XSync makes the focus change reach the server before the method returns.
  XSync(display, False);
  return true;
}

ProgramWindow::Frame ProgramWindow::Capture() const {
  Frame frame;
  if (!Locate()) return frame;
  Display* display = m_server.Connection();
  XWindowAttributes attributes;
  // A window that has just gone gives no attributes and no image.
  XImage* image = nullptr;
  // m_watchScreen captures the whole root screen instead of the program's window.
  const Window source = m_watchScreen ? DefaultRootWindow(display) : m_window;
  if (XGetWindowAttributes(display, source, &attributes)) {
    image = XGetImage(display, source, 0, 0, static_cast<unsigned>(attributes.width),
                      static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  }
  if (!image) return frame;
  const int red = MaskShift(image->red_mask), green = MaskShift(image->green_mask),
            blue = MaskShift(image->blue_mask);
  frame.width = image->width;
  frame.height = image->height;
  frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height);
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      // Each masked channel is shifted down to bit 0 and placed in 0xRRGGBB: with a red mask of
      // 0xFF0000 the shift is 16.
      frame.pixels[static_cast<size_t>(y) * frame.width + x] =
          static_cast<std::uint32_t>((((pixel & image->red_mask) >> red) << 16) |
                                     (((pixel & image->green_mask) >> green) << 8) |
                                     ((pixel & image->blue_mask) >> blue));
    }
  }
  XDestroyImage(image);
  return frame;
}

bool ProgramWindow::WaitUntilShown(const std::function<bool(const Frame&)>& shows,
                                   std::chrono::milliseconds limit, Frame* last) const {
  const auto deadline = Steady::now() + limit;
  for (;;) {
    Frame frame = Capture();
    // An empty capture counts as not shown, and the predicate is not called on it.
    const bool shown = !frame.pixels.empty() && shows(frame);
    // The latest capture is handed back even on a timeout, so the caller can report what was on
    // screen.
    if (last) *last = std::move(frame);
    if (shown) return true;
    // The deadline is checked after a capture, so even a zero limit looks once.
    if (Steady::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollPause);
  }
}

void ProgramWindow::Key(const char* name, bool down) const {
  Display* display = m_server.Connection();
  // The name is a keysym name for XStringToKeysym, mapped to the server's keycode.
  const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(name));
  XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
  XSync(display, False);
}

// Sends a raw keycode and skips the keysym lookup.
void ProgramWindow::KeyAt(unsigned keycode, bool down) const {
  Display* display = m_server.Connection();
  XTestFakeKeyEvent(display, keycode, down ? True : False, CurrentTime);
  XSync(display, False);
}

void ProgramWindow::MovePointer(int x, int y) const {
  Display* display = m_server.Connection();
  // XTest motion uses absolute screen coordinates, so window coordinates are first translated
  // through the root.
  int rootX = x, rootY = y;
  Window child = 0;
  XTranslateCoordinates(display, m_window, DefaultRootWindow(display), x, y, &rootX, &rootY,
                        &child);
  XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
  XSync(display, False);
}

void ProgramWindow::Button(int button, bool down) const {
  Display* display = m_server.Connection();
  XTestFakeButtonEvent(display, static_cast<unsigned>(button), down ? True : False, CurrentTime);
  XSync(display, False);
}

void ProgramWindow::RequestClose() const {
  Display* display = m_server.Connection();
  // This is the WM_PROTOCOLS/WM_DELETE_WINDOW message a window manager sends when the user closes
  // a window.
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = m_window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With no event mask the message goes to the client that made the window.
  XSendEvent(display, m_window, False, NoEventMask, &event);
  XSync(display, False);
}

bool ProgramWindow::Place(int* x, int* y) const {
  if (!Locate()) return false;
  Display* display = m_server.Connection();
  Window child = 0;
  // Gives the window's origin in root coordinates.
  return XTranslateCoordinates(display, m_window, DefaultRootWindow(display), 0, 0, x, y,
                               &child);
}

void ProgramWindow::MoveTo(int x, int y) const {
  if (!Locate()) return;
  Display* display = m_server.Connection();
  XMoveWindow(display, m_window, x, y);
  XSync(display, False);
}

bool ProgramWindow::Ended(bool waitForIt) {
  if (m_pid <= 0) return true;
  int status = 0;
  // WNOHANG returns 0 while the program runs, so the method reports not ended.
  if (waitpid(m_pid, &status, waitForIt ? 0 : WNOHANG) != m_pid) return false;
  m_pid = -1;
  m_window = 0;
  // A program ended by a signal gets -1.
  m_exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return true;
}

int ProgramWindow::WaitForExit(std::chrono::milliseconds limit) {
  const auto deadline = Steady::now() + limit;
  while (!Ended(false)) {
    if (Steady::now() >= deadline) {
      // After a timeout the program is killed and reaped with a blocking wait. The method returns
      // -2, which no exit status or signal result can take.
      kill(m_pid, SIGKILL);
      Ended(true);
      return -2;
    }
    std::this_thread::sleep_for(kPollPause);
  }
  return m_exitStatus;
}

std::string ProgramWindow::Output() const {
  // With no output file the stream fails to open and the text comes back empty.
  std::ifstream in(m_outputFile);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
