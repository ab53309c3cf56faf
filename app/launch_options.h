#pragma once

// What the player chose when starting the game: on the command line, or in the environment.
struct LaunchOptions {
  // The window's size as a multiple of the frame's; CWindow::kAutoScale: the largest that fits.
  int scale = 1;
  bool fullscreen = false;
  bool showHelp = false;
  // --record FILE: the run is recorded to FILE as it is played; nullptr: not recorded.
  const char* recordPath = nullptr;
  // --replay FILE or --timedemo FILE: the recording played instead of the player's input.
  const char* replayPath = nullptr;
  // --verify with --replay: played without drawing and checked against its end.
  bool verify = false;
  // --timedemo: drawn as fast as the machine allows, then the ticks and frames a second.
  bool timedemo = false;
};

// Reads VOIDFALL_SCALE, then the command line, which wins over it: --scale N (N from 1 to 8) or
// --scale auto, also written --scale=N, then --fullscreen, --help, and the replay options
// --record FILE, --replay FILE [--verify] and --timedemo FILE. A bad value, or an option
// the game does not know, is named in one line on standard output, and the game starts with the
// default instead.
LaunchOptions ReadLaunchOptions(int argc, const char* const* argv);

// The options and keys, for --help.
void PrintHelp(const char* program);
