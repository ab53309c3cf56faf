#pragma once

#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

#include "tests/support/program_window.h"
#include "tests/support/sdl_libraries.h"

// Reading what a real program's window shows, as a player sees it: how far the field flowed, and
// where a picture of the game's data stands.

// Limits for what a player sees within a moment; generous for a loaded machine and the
// sanitizers. A program that passes them has failed, however long it would have taken.
constexpr std::chrono::milliseconds kStartLimit(20000);  // until the first play frame shows
constexpr std::chrono::milliseconds kSeeLimit(5000);     // until a key or the mouse shows it
constexpr std::chrono::milliseconds kExitLimit(10000);   // until the program ends after a quit

// The settings a program runs with in a real window on `library` (found through
// LD_LIBRARY_PATH). The sanitizer build's programs are not asked for leaks there: on a real
// display the system's libraries (the session bus, the GL driver) keep memory to the end, which
// is not the game's; the headless runs of the same programs check the game's own.
ProgramWindow::Settings RealWindowSettings(const SdlLibrary& library);

// How far the near stars moved across the window from `before` to `after`: the horizontal shift,
// wrapped round the window as they are, that lays the most of them onto their own grey. Negative:
// the field flowed to the left, as it does when the ship thrusts to the right.
int StarShift(const ProgramWindow::Frame& before, const ProgramWindow::Frame& after);

// A picture of the game's data as it is drawn: its pixels other than the black key.
struct KeyedPicture {
  int width = 0, height = 0;
  struct Pixel {
    int x, y;
    std::uint32_t colour;
  };
  std::vector<Pixel> pixels;
};

// The picture in the game's data file, as the game draws it.
KeyedPicture LoadKeyedPicture(const char* file);

// Where the picture stands whole in the frame: the middle of the first place found, scanning
// rows from the top, or (-1, -1).
std::pair<int, int> FindPicture(const ProgramWindow::Frame& frame, const KeyedPicture& picture);
