#pragma once

#include <cstdint>
#include <functional>
#include <string>

// A whole game played by a fixed script of varied input (steering, both guns, the pointer, the
// space bar, and now and then the ship set down next to a target), the same on every run. After
// every tick it takes three digests: of the world's every number, of the window's pixels and of
// the sounds started on each channel. Two builds of the game that play the script alike give the
// same digests, so a change that is meant to leave the game as it is can be proved to.
struct TickDigests {
  int tick;              // 1 for the first tick of the script
  std::uint64_t world;   // every position, velocity, health, counter and flag
  std::uint64_t frame;   // the window's pixels
  std::uint64_t sounds;  // which sound started on which channel in this tick
};

class CGameHarness;

// The digest of the world's every number, as the scripted game takes it after each tick.
std::uint64_t WorldDigest(CGameHarness& game);

// Plays `ticks` ticks from the start state; a game that is lost, won or has reached the ending is
// started afresh, so every tick of the script plays. Calls `observe` after each tick.
void PlayScriptedGame(int startState, int ticks,
                      const std::function<void(const TickDigests&)>& observe);

// The digests folded together every `window` ticks, one line per window:
//   "state S ticks A-B world W frame F sounds N"
// and a last line with the random generator's next value, which tells whether the game drew as
// many random numbers.
std::string ScriptedGameReport(int startState, int ticks, int window);
