#pragma once

// What the player chose when starting the game: on the command line, or in the environment.
struct LaunchOptions {
  // The window's size as a multiple of the frame's; CWindow::kAutoScale: the largest that fits.
  int scale = 1;
  bool fullscreen = false;
  bool showHelp = false;
};

// Reads VOIDFALL_SCALE, then the command line, which wins over it: --scale N (N from 1 to 8) or
// --scale auto, also written --scale=N, then --fullscreen and --help. A bad value, or an option
// the game does not know, is named in one line on standard output, and the game starts with the
// default instead.
LaunchOptions ReadLaunchOptions(int argc, const char* const* argv);

// The options and keys, for --help.
void PrintHelp(const char* program);
