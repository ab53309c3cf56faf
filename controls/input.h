#pragma once

#include "render/frame.h"
#include "rules/point.h"

// The levels of the keys and the mouse button and the pointer position, written by the event loop
// as events arrive and read by the game once per logic tick. The space bar alone is turned into a
// press that lasts exactly one tick.
class CInput {
 public:
  // What the player asks of the game as a whole, taken by the engine once a frame, in play and
  // while paused alike.
  enum Request : unsigned {
    kTogglePause = 1u << 0,
    kPause = 1u << 1,  // the window was minimised
    kToggleMusic = 1u << 2,
    kToggleFullscreen = 1u << 3,
  };

  // What a gamepad holds, kept apart from the keys and the mouse so that neither device lets go
  // of what the other holds: each getter reads the two together.
  struct PadLevels {
    bool up = false;
    bool left = false;
    bool down = false;
    bool right = false;
    bool fire = false;
    bool freezeGun = false;
    bool plasmaGun = false;
    bool space = false;  // Start: what the space bar does
  };

  static CInput* Instance();
  virtual ~CInput() = default;

  void Ask(Request request) { m_requests |= request; }
  // A toggle asked for twice before it is taken is no request at all.
  void AskToggle(Request request) { m_requests ^= request; }
  // Whether `request` was asked for since it was last taken; it is forgotten.
  bool Take(Request request) {
    const bool asked = (m_requests & request) != 0;
    m_requests &= ~request;
    return asked;
  }

  // Every flag and request is forgotten; the pointer position is kept.
  void Reset();
  // Once per logic tick, before anything reads the flags: turns the space bar's level into a
  // press reported in the first tick that sees it held, and never again until a tick sees it up.
  void Update();

  void SetUp(bool held) { m_upHeld = held; }
  void SetLeft(bool held) { m_leftHeld = held; }
  void SetDown(bool held) { m_downHeld = held; }
  void SetRight(bool held) { m_rightHeld = held; }
  void SetSpace(bool held) { m_spaceHeld = held; }
  void SetKey1(bool held) { m_key1Held = held; }
  void SetKey2(bool held) { m_key2Held = held; }
  void SetMouseButton(bool held) { m_mouseButtonHeld = held; }
  // Window pixels.
  void SetMousePosition(int x, int y) { m_pointer = Point{x, y}; }
  // Everything the pad holds now, read once per tick.
  void SetPadLevels(const PadLevels& levels) { m_pad = levels; }

  bool IsUpHeld() const { return m_upHeld || m_pad.up; }
  bool IsLeftHeld() const { return m_leftHeld || m_pad.left; }
  bool IsDownHeld() const { return m_downHeld || m_pad.down; }
  bool IsRightHeld() const { return m_rightHeld || m_pad.right; }
  bool WasSpacePressed() const { return m_spacePressed; }
  // The level Update turns into a press: the space bar or the pad's Start.
  bool IsSpaceHeld() const { return m_spaceHeld || m_pad.space; }
  bool IsKey1Held() const { return m_key1Held || m_pad.freezeGun; }
  bool IsKey2Held() const { return m_key2Held || m_pad.plasmaGun; }
  bool IsMouseButtonHeld() const { return m_mouseButtonHeld || m_pad.fire; }
  Point GetMousePosition() const { return m_pointer; }
  // Whether the keys in the thrust places thrust: in a world that runs, paused or not, but not on
  // the screens nor where the world stands still. Set by the engine as the state changes; while
  // they are live, a key in a thrust place never quits, whatever its letter.
  void SetThrustKeysLive(bool live) { m_thrustKeysLive = live; }
  bool ThrustKeysLive() const { return m_thrustKeysLive; }

 private:
  static CInput* s_CInput;

  bool m_upHeld = false;
  bool m_leftHeld = false;
  bool m_downHeld = false;
  bool m_rightHeld = false;
  // Until the first mouse event the pointer is taken to rest in the middle of the window.
  Point m_pointer{kFrameCentreX, kFrameCentreY};
  bool m_mouseButtonHeld = false;
  bool m_spaceLatch = false;  // the bar was seen held at an earlier tick and not yet seen up
  bool m_spacePressed = false;
  bool m_spaceHeld = false;
  bool m_key1Held = false;
  bool m_key2Held = false;
  unsigned m_requests = 0;  // Request bits
  bool m_thrustKeysLive = true;  // the programs start in play
  PadLevels m_pad;
};
