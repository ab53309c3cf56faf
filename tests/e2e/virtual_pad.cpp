/*
 * Drives a virtual SDL 2 game controller by loading SDL 2 at run time and calling its functions by
 * name. Attach loads the library, starts SDL 2's joystick subsystem, attaches and opens the pad,
 * then sets it at rest. Detach undoes these steps in reverse and clears the fields, so a second
 * call does nothing. SetAxis and SetButton use the handle and joystick that Attach set.
 */
#include "tests/e2e/virtual_pad.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdlib>

#include "controls/sdl_library.h"

namespace {
// SDL 2's values, which its 1.2 headers do not have.
constexpr std::uint32_t kSdl2InitJoystick = 0x200;
constexpr int kSdl2GameControllerType = 1;
constexpr int kStandardAxes = 6;
constexpr int kStandardButtons = 15;
// SDL 2 reads a trigger over the whole range of its axis: here it is let go.
constexpr int kTriggerAtRest = -32768;

// Each call looks the symbol up anew in the loaded library and casts it to the given
// function-pointer type.
template <typename Function>
Function Find(void* library, const char* name) {
  return reinterpret_cast<Function>(dlsym(library, name));
}

using InitSubSystem = int (*)(std::uint32_t);
using QuitSubSystem = void (*)(std::uint32_t);
using AttachVirtual = int (*)(int, int, int, int);
using DetachVirtual = int (*)(int);
using JoystickOpen = void* (*)(int);
using JoystickClose = void (*)(void*);
using SetVirtualAxis = int (*)(void*, int, std::int16_t);
using SetVirtualButton = int (*)(void*, int, std::uint8_t);
using GetError = const char* (*)();
}  // namespace

bool CVirtualPad::Possible(std::string* why) {
  if (!IsCompatibilityLayer()) {
    *why = "the classic SDL 1.2 library cannot be given a virtual pad: played on the "
           "compatibility layer only";
    return false;
  }
  return true;
}

bool CVirtualPad::Attach() {
  // The dummy window never has the focus, and without this SDL 2 drops a pad's input.
  setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
  setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 1);
  // RTLD_NOW resolves every symbol at once, so a broken library fails here instead of at a later
  // call.
  m_sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
  if (!m_sdl2) {
    m_error = dlerror();
    return false;
  }
  // Copies SDL 2's last error message into m_error.
  const auto error = [this] { m_error = Find<GetError>(m_sdl2, "SDL_GetError")(); };
  if (Find<InitSubSystem>(m_sdl2, "SDL_InitSubSystem")(kSdl2InitJoystick) != 0) {
    error();
    dlclose(m_sdl2);
    m_sdl2 = nullptr;
    return false;
  }
  // A game-controller type with 6 axes, 15 buttons and no hats; a negative index means SDL 2
  // refused.
  m_deviceIndex = Find<AttachVirtual>(m_sdl2, "SDL_JoystickAttachVirtual")(
      kSdl2GameControllerType, kStandardAxes, kStandardButtons, 0);
  if (m_deviceIndex >= 0) {
    m_joystick = Find<JoystickOpen>(m_sdl2, "SDL_JoystickOpen")(m_deviceIndex);
  }
  // Covers both a refused attach and a failed open; Detach then releases only what was set up.
  if (!m_joystick) {
    error();
    Detach();
    return false;
  }
  Rest();
  return true;
}

// Each step is checked, so a partly finished Attach is undone too.
void CVirtualPad::Detach() {
  if (!m_sdl2) return;
  if (m_joystick) Find<JoystickClose>(m_sdl2, "SDL_JoystickClose")(m_joystick);
  if (m_deviceIndex >= 0) Find<DetachVirtual>(m_sdl2, "SDL_JoystickDetachVirtual")(m_deviceIndex);
  Find<QuitSubSystem>(m_sdl2, "SDL_QuitSubSystem")(kSdl2InitJoystick);
  dlclose(m_sdl2);
  m_sdl2 = nullptr;
  m_joystick = nullptr;
  m_deviceIndex = -1;
}

void CVirtualPad::SetAxis(Axis axis, int value) {
  Find<SetVirtualAxis>(m_sdl2, "SDL_JoystickSetVirtualAxis")(m_joystick, axis,
                                                             static_cast<std::int16_t>(value));
}

void CVirtualPad::SetButton(Button button, bool pressed) {
  Find<SetVirtualButton>(m_sdl2, "SDL_JoystickSetVirtualButton")(m_joystick, button,
                                                                 pressed ? 1 : 0);
}

void CVirtualPad::Rest() {
  for (Axis axis : {kLeftX, kLeftY, kRightX, kRightY}) SetAxis(axis, 0);
  // A trigger rests at the bottom of its range (-32768), not at 0 like the sticks.
  SetAxis(kLeftTrigger, kTriggerAtRest);
  SetAxis(kRightTrigger, kTriggerAtRest);
  for (int button = 0; button < kStandardButtons; ++button) {
    SetButton(static_cast<Button>(button), false);
  }
}
