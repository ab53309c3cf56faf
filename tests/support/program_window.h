#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/private_x_server.h"

// A real program started on a private X server and played the way a player plays it: keys and
// the mouse go through the X server (the XTest extension), so the program meets them as it meets
// a player's, and what it shows is read back from its window. Its standard output and error are
// kept. A program still running when the object goes is killed.
class ProgramWindow {
 public:
  using Settings = std::vector<std::pair<std::string, std::string>>;

  // What the window shows: its pixels as 0xRRGGBB, row after row.
  struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t Pixel(int x, int y) const { return pixels[y * width + x]; }
  };

  // Starts `program` in the working folder on the server's display, with sound on SDL's dummy
  // driver and without the video driver the headless tests choose. `settings` are made last,
  // so a caller can add any variable (LD_LIBRARY_PATH, a probe) or override one.
  ProgramWindow(const PrivateXServer& server, const std::string& program,
                const Settings& settings = {}, const std::vector<std::string>& arguments = {});
  ~ProgramWindow();
  ProgramWindow(const ProgramWindow&) = delete;
  ProgramWindow& operator=(const ProgramWindow&) = delete;

  // Waits until the program shows its window, and gives it the keyboard. False when the program
  // ends or the limit passes first.
  bool FindWindow(std::chrono::milliseconds limit);

  // The window as it stands; an empty frame once the window is gone.
  Frame Capture() const;
  // From now on Capture reads the whole screen as the player sees it, or the window again. A
  // program that fills the screen may draw into a window of its own that is not its managed one
  // (the classic SDL 1.2 library does).
  void WatchScreen(bool screen) { m_watchScreen = screen; }
  // Reads the window again and again until `shows` holds for what it shows; false when the
  // limit passes first. `last` receives the last frame read.
  bool WaitUntilShown(const std::function<bool(const Frame&)>& shows,
                      std::chrono::milliseconds limit, Frame* last = nullptr) const;

  // A key by its X name ("d", "1", "Escape"), pressed or released.
  void Key(const char* name, bool down) const;
  // A key by its place on the keyboard, the X server's keycode (25 is the place of W on a US
  // keyboard), whatever the layout makes of it.
  void KeyAt(unsigned keycode, bool down) const;
  // Moves the pointer to window coordinates.
  void MovePointer(int x, int y) const;
  // A mouse button (1 is the left one), pressed or released where the pointer stands.
  void Button(int button, bool down) const;
  // What the window manager sends when the player clicks the window's close button.
  void RequestClose() const;
  // Where the window's top-left pixel stands on the screen; false once the window is gone.
  bool Place(int* x, int* y) const;
  // Moves the window, as a player drags it: asks the window manager to put it at (x, y).
  void MoveTo(int x, int y) const;

  // Waits for the program to end: its exit status, -1 when a signal ended it, or -2 when it was
  // still running after the limit (it is then killed).
  int WaitForExit(std::chrono::milliseconds limit);

  // What the program wrote to its standard output and error so far.
  std::string Output() const;

 private:
  // Whether the program has ended, reaping it (waiting for that when asked).
  bool Ended(bool waitForIt);
  // Whether the program shows a window, which then has the keyboard. A program may replace its
  // first window with another as it sets up its drawing, so the window is looked for again when
  // the one known is gone.
  bool Locate() const;

  const PrivateXServer& m_server;
  pid_t m_pid = -1;                    // -1 once reaped
  int m_exitStatus = -2;               // as WaitForExit returns it
  mutable unsigned long m_window = 0;  // 0: none known
  bool m_watchScreen = false;
  std::string m_outputFile;
};
