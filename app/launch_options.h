#pragma once

// What the player chose when starting the game: in the settings file, in the environment, or on
// the command line. app/settings_table.cpp declares each setting, its values and its default.
struct LaunchOptions {
  // The window's size as a multiple of the frame's; CWindow::kAutoScale: the largest that fits.
  int scale = 1;
  bool fullscreen = false;
  bool musicOn = true;
  // Percent of the game's own volumes.
  int musicVolume = 100;
  int effectsVolume = 100;
  bool showHelp = false;
};

// Starts from `kept` (what the settings file holds), then reads each setting's variable
// (VOIDFALL_SCALE), then the command line, which wins over both: --scale N (N from 1 to 8) or
// --scale auto, --fullscreen, --music-volume N and --effects-volume N (N from 0 to 100), each
// with a value also written --option=N, and --help. A bad value, or an option the game does not
// know, is named in one line on standard output, and the value before it is kept instead.
LaunchOptions ReadLaunchOptions(int argc, const char* const* argv,
                                const LaunchOptions& kept = LaunchOptions());

// The options, the settings file and the keys, for --help.
void PrintHelp(const char* program);
