#include "controls/gamepad.h"

#include <cstdlib>

#include "controls/input.h"
#include "controls/sdl_library.h"

namespace {
// SDL 2's game-controller order, which every pad known to SDL 2 reports through the
// compatibility layer's mapping.
constexpr PadLayout StandardLayout() {
  PadLayout layout;
  layout.leftX = 0;
  layout.leftY = 1;
  layout.rightX = 2;
  layout.rightY = 3;
  layout.rightTrigger = 5;
  layout.a = 0;
  layout.back = 4;
  layout.start = 6;
  layout.leftShoulder = 9;
  layout.rightShoulder = 10;
  layout.dpadUp = 11;
  layout.dpadDown = 12;
  layout.dpadLeft = 13;
  layout.dpadRight = 14;
  return layout;
}

// A pad with at least this many axes has its left trigger on axis 2 and its right stick on 3-4.
constexpr int kRawAxesWithTriggers = 5;
// A pad with fewer axes than this has no right stick.
constexpr int kRawAxesWithRightStick = 4;

// The order Linux reports an Xbox or PlayStation pad in: the right stick's axes depend on whether
// the triggers come before them, the D-pad is the first hat, and the triggers are not read.
PadLayout RawLayout(int axisCount) {
  PadLayout layout;
  layout.leftX = 0;
  layout.leftY = 1;
  if (axisCount >= kRawAxesWithRightStick) {
    const bool triggersFirst = axisCount >= kRawAxesWithTriggers;
    layout.rightX = triggersFirst ? 3 : 2;
    layout.rightY = triggersFirst ? 4 : 3;
  }
  layout.a = 0;
  layout.leftShoulder = 4;
  layout.rightShoulder = 5;
  layout.back = 6;
  layout.start = 7;
  layout.dpadOnHat = true;
  return layout;
}

// Whether the library is the compatibility layer reading pads through SDL 2's game-controller
// mapping; it reads the setting as a number, as this does.
bool UsesStandardLayout() {
  if (!IsCompatibilityLayer()) return false;
  const char* mapping = std::getenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
  return mapping && std::atoi(mapping) != 0;
}
}  // namespace

CGamepad::~CGamepad() { Close(); }

void CGamepad::Open() {
  if (m_subsystemStarted) return;
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;
  m_subsystemStarted = true;
  if (SDL_NumJoysticks() > 0) m_joystick = SDL_JoystickOpen(0);
  if (!m_joystick) {
    Close();
    return;
  }
  // The pad is polled once a tick; its events would only crowd the queue.
  SDL_JoystickEventState(SDL_IGNORE);
  m_axisCount = SDL_JoystickNumAxes(m_joystick);
  m_buttonCount = SDL_JoystickNumButtons(m_joystick);
  m_hatCount = SDL_JoystickNumHats(m_joystick);
  m_layout = UsesStandardLayout() ? StandardLayout() : RawLayout(m_axisCount);
  m_startHeld = false;
  m_backHeldPolls = 0;
  m_aiming = false;
}

void CGamepad::Close() {
  if (m_joystick) SDL_JoystickClose(m_joystick);
  m_joystick = nullptr;
  if (m_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  m_subsystemStarted = false;
}

bool CGamepad::Poll(CInput& input) {
  if (!m_joystick) return false;
  SDL_JoystickUpdate();
  return Feed(Read(), input);
}

bool CGamepad::Feed(const PadState& state, CInput& input) {
  const PadReading reading = ReadPad(state);
  input.SetPadLevels(reading.levels);

  const bool newAim = !m_aiming || reading.aim.x != m_lastAim.x || reading.aim.y != m_lastAim.y;
  if (reading.aims && newAim) input.SetMousePosition(reading.aim.x, reading.aim.y);
  m_aiming = reading.aims;
  m_lastAim = reading.aim;

  if (state.start && !m_startHeld) input.AskToggle(CInput::kTogglePause);
  m_startHeld = state.start;

  if (state.back) {
    ++m_backHeldPolls;
    return m_backHeldPolls == kQuitHoldPolls;
  }
  if (m_backHeldPolls > 0 && m_backHeldPolls < kQuitHoldPolls) {
    input.AskToggle(CInput::kTogglePause);
  }
  m_backHeldPolls = 0;
  return false;
}

std::int16_t CGamepad::Axis(int axis) const {
  if (axis < 0 || axis >= m_axisCount) return 0;
  return SDL_JoystickGetAxis(m_joystick, axis);
}

bool CGamepad::Button(int button) const {
  return button >= 0 && button < m_buttonCount && SDL_JoystickGetButton(m_joystick, button) != 0;
}

PadState CGamepad::Read() const {
  PadState state;
  state.leftX = Axis(m_layout.leftX);
  state.leftY = Axis(m_layout.leftY);
  state.rightX = Axis(m_layout.rightX);
  state.rightY = Axis(m_layout.rightY);
  state.rightTrigger = Axis(m_layout.rightTrigger);
  state.a = Button(m_layout.a);
  state.leftShoulder = Button(m_layout.leftShoulder);
  state.rightShoulder = Button(m_layout.rightShoulder);
  state.back = Button(m_layout.back);
  state.start = Button(m_layout.start);
  if (!m_layout.dpadOnHat) {
    state.dpadUp = Button(m_layout.dpadUp);
    state.dpadDown = Button(m_layout.dpadDown);
    state.dpadLeft = Button(m_layout.dpadLeft);
    state.dpadRight = Button(m_layout.dpadRight);
  } else if (m_hatCount > 0) {
    const Uint8 hat = SDL_JoystickGetHat(m_joystick, 0);
    state.dpadUp = (hat & SDL_HAT_UP) != 0;
    state.dpadDown = (hat & SDL_HAT_DOWN) != 0;
    state.dpadLeft = (hat & SDL_HAT_LEFT) != 0;
    state.dpadRight = (hat & SDL_HAT_RIGHT) != 0;
  }
  return state;
}
