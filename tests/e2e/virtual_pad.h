#pragma once

#include <cstdint>
#include <string>

// A gamepad that exists only in SDL 2, for the compatibility layer to find as a real one: a
// virtual game controller in SDL 2's standard layout (6 axes, 15 buttons), attached through SDL 2
// itself, loaded by name as the layer loads it. Attach it before the game starts its joystick
// subsystem, which looks for pads only then. The classic SDL 1.2 library has no such thing.
class CVirtualPad {
 public:
  // SDL 2's standard layout.
  enum Axis {
    kLeftX = 0,
    kLeftY = 1,
    kRightX = 2,
    kRightY = 3,
    kLeftTrigger = 4,
    kRightTrigger = 5
  };
  enum Button {
    kA = 0,
    kBack = 4,
    kStart = 6,
    kLeftShoulder = 9,
    kRightShoulder = 10,
    kDpadUp = 11,
    kDpadDown = 12,
    kDpadLeft = 13,
    kDpadRight = 14,
  };

  // Whether the SDL 1.2 library in use can read a virtual pad; otherwise `why` says why not.
  static bool Possible(std::string* why);

  // Attaches the pad, at rest, and turns on the layer's game-controller mapping. False, with the
  // reason in Error(), when SDL 2 refuses.
  bool Attach();
  // Detaches it; after the game has closed its joystick subsystem.
  void Detach();
  virtual ~CVirtualPad() { Detach(); }

  void SetAxis(Axis axis, int value);
  void SetButton(Button button, bool pressed);
  // Every axis and button back at rest (the triggers let go, the sticks centred).
  void Rest();
  const std::string& Error() const { return m_error; }

 private:
  void* m_sdl2 = nullptr;      // the SDL 2 library's handle
  void* m_joystick = nullptr;  // SDL 2's SDL_Joystick of the pad
  int m_deviceIndex = -1;
  std::string m_error;
};
