#pragma once

#include <SDL.h>

#include "controls/pad_mapping.h"
#include "rules/point.h"

class CInput;

// Where a layout puts each of a pad's controls, as SDL numbers its axes and buttons; kNoControl
// where the layout has none, which then reads as at rest. The D-pad is four buttons, or the first
// hat.
struct PadLayout {
  static constexpr int kNoControl = -1;
  int leftX = kNoControl;
  int leftY = kNoControl;
  int rightX = kNoControl;
  int rightY = kNoControl;
  int rightTrigger = kNoControl;
  int a = kNoControl;
  int leftShoulder = kNoControl;
  int rightShoulder = kNoControl;
  int back = kNoControl;
  int start = kNoControl;
  int dpadUp = kNoControl;
  int dpadDown = kNoControl;
  int dpadLeft = kNoControl;
  int dpadRight = kNoControl;
  bool dpadOnHat = false;
};

// The first gamepad present at start-up, read once per pass of the event loop (one tick) and fed
// into the input state beside the keys and the mouse, so the world cannot tell which device moved
// it. The SDL 1.2 libraries find pads only when their joystick subsystem starts: a pad plugged in
// later is not seen. Without a pad nothing changes.
//
// Two layouts: on the compatibility layer on SDL 2 with its game-controller mapping
// (SDL12COMPAT_USE_GAME_CONTROLLERS=1, which the launchers set) every known pad reports the
// standard layout; otherwise (the classic library, or the mapping turned off) the raw axes and
// buttons are read in the order Linux gives Xbox and PlayStation pads: the left stick on axes 0-1,
// the right on axes 3-4 (2-3 on a pad with only four axes, whose axis 2 is then no trigger), the
// D-pad on the first hat, A, the shoulders, Back and Start on buttons 0, 4, 5, 6 and 7; the
// triggers are not read, since their resting value differs from pad to pad.
class CGamepad {
 public:
  // Back held this many polls (one second of ticks) quits; a shorter press toggles the pause.
  static constexpr int kQuitHoldPolls = 38;

  virtual ~CGamepad();

  // Starts the joystick subsystem and opens the first pad. No pad, or a subsystem that cannot
  // start: the subsystem is stopped again and the game plays on, without a word.
  void Open();
  // Closes the pad and stops the subsystem; before SDL_Quit.
  void Close();
  bool HasPad() const { return m_joystick != nullptr; }

  // Reads the pad's state by polling (the compatibility layer's game-controller mode sends no
  // events) and feeds it into `input`. Returns true when Back has just been held for a second:
  // the player asks to quit. Without a pad it does nothing and returns false.
  bool Poll(CInput& input);
  // Feeds one state, as read by Poll: the pad's levels replace its previous ones (never the
  // keys'); the right stick moves the aim only when it gives a new aim point, so a mouse moved
  // after it keeps the aim until the stick moves again; Start and a short press of Back toggle
  // the pause (the engine ignores that on screens, where Start moves on as the space bar does).
  bool Feed(const PadState& state, CInput& input);

 private:
  // The pad's state as its layout places it.
  PadState Read() const;
  bool Button(int button) const;
  std::int16_t Axis(int axis) const;

  SDL_Joystick* m_joystick = nullptr;
  bool m_subsystemStarted = false;
  PadLayout m_layout;
  int m_axisCount = 0;
  int m_buttonCount = 0;
  int m_hatCount = 0;
  bool m_startHeld = false;
  int m_backHeldPolls = 0;
  bool m_aiming = false;  // the right stick was out of its dead zone at the previous poll
  Point m_lastAim{0, 0};  // where it aimed then, frame pixels
};
