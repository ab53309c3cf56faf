#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

class CEngine;
class CInput;
class CLevel;
class CPlayer;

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

 private:
  void Send(const SDL_Event& event);

  CEngine* m_engine = nullptr;
  std::uint32_t m_clock = 0;  // milliseconds of the test clock
};
