#pragma once

#include <SDL.h>

#include <cstdint>

class CGameHarness;

// Plays the game by a fixed script of varied input, the same on every run: the steering keys
// held and let go, both guns chosen, the pointer moved about the window and the button pressed,
// the space bar now and then, and every 250 ticks the ship set down next to an outpost, the bomb,
// the escape's exit or an enemy, in turn. Each start state has a script of its own.
class CScriptedPilot {
 public:
  explicit CScriptedPilot(int startState);

  // The input for the given tick (1 for the first), sent before the tick runs.
  void Play(CGameHarness& game, int tick);

 private:
  // The script's own generator, apart from the game's: a 32-bit LCG whose values are the same
  // with every compiler and library.
  int Below(int n);
  bool OneIn(int n) { return Below(n) == 0; }
  void Visit(CGameHarness& game, int visit);

  std::uint32_t m_random;
  SDLKey m_gunHeld = SDLK_UNKNOWN;
  int m_pointerX;
  int m_pointerY;
};
