#pragma once

#include <string>
#include <vector>

// The SDL 1.2 libraries the real programs are tried on: the compatibility layer on SDL 2 that the
// build uses, and Debian's classic library, which a stock Debian installs with the game, when
// tests/support/classic_sdl.sh has laid it out in VOIDFALL_CLASSIC_SDL_DIR. A program runs on the
// classic one with LD_LIBRARY_PATH pointing there.
struct SdlLibrary {
  const char* name;
  bool classic;
  std::string libraryPath;  // for LD_LIBRARY_PATH; empty: the system's own
};

// The compatibility layer first; the classic library after it when it is there, and otherwise a
// line on standard output saying why not.
std::vector<SdlLibrary> SdlLibraries();
