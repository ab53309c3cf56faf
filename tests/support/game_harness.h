#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

class CAsteroid;
class CEnemy;
class CEngine;
class CInput;
class CLevel;
class COutpost;
class CPlayer;
class CStarfield;

// Drives the real engine frame by frame, headless: a test clock decides when logic ticks run,
// input arrives as SDL events through the game's own event handling, and frames are read back
// from the real window surface (or saved as PNG).
class CGameHarness {
 public:
  // A fresh game in the given start state, laid out as at a program's start, with the test clock
  // reading clockStart milliseconds.
  explicit CGameHarness(int startState, std::uint32_t clockStart = 100000);
  ~CGameHarness();
  CGameHarness(const CGameHarness&) = delete;
  CGameHarness& operator=(const CGameHarness&) = delete;

  // One frame with the clock standing still: draws, ticks only if one is due.
  void Frame();
  // Lets just over a tick's time pass and runs a frame, `count` times: one logic tick each.
  void Tick(int count = 1);

  // Puts every asteroid and enemy at rest where it meets nothing, and every star in the window's
  // top-right pixel: the asteroids in a row at y 600 and the enemies in a row at y 300, 150 world
  // pixels apart from x 1600 and 1700 on (inside both the ordinary and the escape fields, out of
  // the hunting range of a ship at x 1000, where it starts, or beyond 3600). A case then places the
  // bodies it uses.
  void ParkBodies();
  static float ParkedAsteroidX(int i) { return 1600.0f + 150.0f * static_cast<float>(i); }
  static constexpr float kParkedAsteroidY = 600.0f;
  static float ParkedEnemyX(int i) { return 1700.0f + 150.0f * static_cast<float>(i); }
  static constexpr float kParkedEnemyY = 300.0f;

  // Input as the event loop would record it.
  void Key(SDLKey key, bool down);
  void MovePointer(int x, int y);
  void Button(bool down, int x, int y);

  // The window's pixel as 0xRRGGBB.
  std::uint32_t Pixel(int x, int y) const;
  // Writes the current frame as a PNG picture.
  void SaveFrame(const std::string& path) const;

  CEngine& Engine() { return *m_engine; }
  CLevel& Level();
  CPlayer& Player();
  CInput& Input();
  int State() const;

  // The world inside the level, for a test to arrange and check.
  CStarfield& Stars();
  CAsteroid& Asteroid(int index);
  CEnemy& Enemy(int index);
  COutpost& Target(int index);  // the four outposts, then the bomb
  bool MissionComplete();
  bool GameOver();
  int TargetsDown();  // mission targets found destroyed in the latest tick
  int BeepTimer();    // ticks until the bomb finder's next beep
  int ArrowBlink();   // frames of the escape arrow's blink

 private:
  void Send(const SDL_Event& event);

  CEngine* m_engine = nullptr;
  std::uint32_t m_clock = 0;  // milliseconds of the test clock
};
