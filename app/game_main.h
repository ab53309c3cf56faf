#pragma once

#include "app/launch_options.h"

// Starts SDL's audio and video, the mixer at 44100 Hz 16-bit stereo, and the window at the size
// the player chose. Returns 0, or 1 after printing why the first failing step failed.
int InitSDL(const LaunchOptions& options = LaunchOptions());

// At start-up, before the options: the settings the player keeps in the settings file (see
// app/settings_keeper.h), each line it cannot use named, the file written with the defaults on the
// first run. The run's end writes back what the player changed in play.
LaunchOptions LoadSettings();
// What the player has changed in play so far written back now, as the run's end does: for a run
// that may end without its shutdown, as a page that is closed.
void KeepSettingsChangedInPlay();

// The whole life of a program: start-up, the event loop and shutdown, beginning in the given
// game state. Returns the process's exit status: 0 after a normal quit, 1 when start-up failed,
// 2 when the font library cannot start.
int RunGame(int startState, const LaunchOptions& options = LaunchOptions());
