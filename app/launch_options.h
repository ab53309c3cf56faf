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
  // --record FILE: the run is recorded to FILE as it is played; nullptr: not recorded.
  const char* recordPath = nullptr;
  // --replay FILE or --timedemo FILE: the recording played instead of the player's input.
  const char* replayPath = nullptr;
  // --verify with --replay: played without drawing and checked against its end.
  bool verify = false;
  // --timedemo: drawn as fast as the machine allows, then the ticks and frames a second.
  bool timedemo = false;
};

// Starts from `kept` (what the settings file holds), then reads each setting's variable
// (VOIDFALL_SCALE), then the command line, which wins over both: --scale N (N from 1 to 8) or
// --scale auto, --fullscreen, --music-volume N and --effects-volume N (N from 0 to 100), each
// with a value also written --option=N, --help, and the replay options --record FILE,
// --replay FILE [--verify] and --timedemo FILE. A bad value, or an option the game does not
// know, is named in one line on standard output, and the value before it is kept instead.
LaunchOptions ReadLaunchOptions(int argc, const char* const* argv,
                                const LaunchOptions& kept = LaunchOptions());

// The options, the settings file and the keys, for --help.
void PrintHelp(const char* program);
