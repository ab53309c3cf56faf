#pragma once

#include "app/launch_options.h"

class CEngine;
class CInput;
class CReplayPlayer;

// A recording watched in the window at the game's pace: the player's keys, mouse and pad steer
// nothing, P pauses, Tab held runs kFastForwardTicks ticks a frame, Esc, Q or closing the window
// end it. At its end the world stops with the last frame shown, a line under it and on standard
// output saying how the run ended, until the player quits. Returns the exit status of the check.
int WatchReplay(CEngine& engine, CInput& input, CReplayPlayer& player);

// A recording played with every frame drawn as fast as the machine allows; prints the ticks and
// frames a second, then the check's line. Returns the exit status of the check.
int TimeReplay(CEngine& engine, CInput& input, CReplayPlayer& player, const char* path);

// Ticks a frame while Tab is held.
constexpr int kFastForwardTicks = 8;
