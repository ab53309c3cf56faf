#include "app/gamepad.h"

#include <cstdlib>

#include "app/input.h"

namespace {
// The compatibility layer reports the library's version as 1.2.50 or later; the classic library
// ends at 1.2.15.
constexpr int kFirstCompatibilityPatch = 50;

// The standard layout's axes and buttons, in SDL 2's game-controller order.
enum StandardAxis {
  kStdLeftX = 0,
  kStdLeftY = 1,
  kStdRightX = 2,
  kStdRightY = 3,
  kStdRightTrigger = 5,
};
enum StandardButton {
  kStdA = 0,
  kStdBack = 4,
  kStdStart = 6,
  kStdLeftShoulder = 9,
  kStdRightShoulder = 10,
  kStdDpadUp = 11,
  kStdDpadDown = 12,
  kStdDpadLeft = 13,
  kStdDpadRight = 14,
};
// The raw layout, in the order Linux reports an Xbox or PlayStation pad.
enum RawButton {
  kRawA = 0,
  kRawLeftShoulder = 4,
  kRawRightShoulder = 5,
  kRawBack = 6,
  kRawStart = 7,
};
constexpr int kRawLeftX = 0;
constexpr int kRawLeftY = 1;
// A pad with at least this many axes has its left trigger on axis 2 and its right stick on 3-4.
constexpr int kRawAxesWithTriggers = 5;

// Whether the library is the compatibility layer reading pads through SDL 2's game-controller
// mapping; it reads the setting as a number, as this does.
bool UsesStandardLayout() {
  if (SDL_Linked_Version()->patch < kFirstCompatibilityPatch) return false;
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
  m_standardLayout = UsesStandardLayout();
  m_axisCount = SDL_JoystickNumAxes(m_joystick);
  m_hatCount = SDL_JoystickNumHats(m_joystick);
  const bool triggersFirst = m_axisCount >= kRawAxesWithTriggers;
  if (m_axisCount >= 4) {
    m_rightXAxis = triggersFirst ? 3 : 2;
    m_rightYAxis = triggersFirst ? 4 : 3;
  }
  m_startHeld = false;
  m_backHeldPolls = 0;
  m_aiming = false;
}

void CGamepad::Close() {
  if (m_joystick) SDL_JoystickClose(m_joystick);
  m_joystick = nullptr;
  m_rightXAxis = m_rightYAxis = -1;
  if (m_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  m_subsystemStarted = false;
}

bool CGamepad::Poll(CInput& input) {
  if (!m_joystick) return false;
  SDL_JoystickUpdate();
  return Feed(m_standardLayout ? ReadStandardLayout() : ReadRawLayout(), input);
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

PadState CGamepad::ReadStandardLayout() const {
  PadState state;
  state.leftX = Axis(kStdLeftX);
  state.leftY = Axis(kStdLeftY);
  state.rightX = Axis(kStdRightX);
  state.rightY = Axis(kStdRightY);
  state.rightTrigger = Axis(kStdRightTrigger);
  state.a = Button(kStdA);
  state.leftShoulder = Button(kStdLeftShoulder);
  state.rightShoulder = Button(kStdRightShoulder);
  state.back = Button(kStdBack);
  state.start = Button(kStdStart);
  state.dpadUp = Button(kStdDpadUp);
  state.dpadDown = Button(kStdDpadDown);
  state.dpadLeft = Button(kStdDpadLeft);
  state.dpadRight = Button(kStdDpadRight);
  return state;
}

PadState CGamepad::ReadRawLayout() const {
  PadState state;
  state.leftX = Axis(kRawLeftX);
  state.leftY = Axis(kRawLeftY);
  state.rightX = Axis(m_rightXAxis);
  state.rightY = Axis(m_rightYAxis);
  state.a = Button(kRawA);
  state.leftShoulder = Button(kRawLeftShoulder);
  state.rightShoulder = Button(kRawRightShoulder);
  state.back = Button(kRawBack);
  state.start = Button(kRawStart);
  if (m_hatCount > 0) {
    const Uint8 hat = SDL_JoystickGetHat(m_joystick, 0);
    state.dpadUp = (hat & SDL_HAT_UP) != 0;
    state.dpadDown = (hat & SDL_HAT_DOWN) != 0;
    state.dpadLeft = (hat & SDL_HAT_LEFT) != 0;
    state.dpadRight = (hat & SDL_HAT_RIGHT) != 0;
  }
  return state;
}
