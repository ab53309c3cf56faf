/*
 * Turns one pad state into held levels and an optional aim point, keeping no state between calls.
 */
#include "controls/pad_mapping.h"

#include <cmath>

PadReading ReadPad(const PadState& state) {
  PadReading reading;
  CInput::PadLevels& levels = reading.levels;
  levels.up = state.leftY < -kPadDeadZone || state.dpadUp;
  levels.down = state.leftY > kPadDeadZone || state.dpadDown;
  levels.left = state.leftX < -kPadDeadZone || state.dpadLeft;
  levels.right = state.leftX > kPadDeadZone || state.dpadRight;
  levels.fire = state.rightTrigger > kPadDeadZone || state.a;
  levels.freezeGun = state.leftShoulder;
  levels.plasmaGun = state.rightShoulder;
  levels.space = state.start;

  // In doubles, where the square of a full slant (2 * 32768^2) fits without overflow.
  const double x = state.rightX;
  const double y = state.rightY;
  const double length = std::sqrt(x * x + y * y);
  if (length > kPadDeadZone) {
    reading.aims = true;
    // Dividing by the length puts every aim on the circle: full right, x 32767, gives centre x
    // plus 160, and a full diagonal gives 113 on each axis.
    reading.aim.x = kFrameCentreX + static_cast<int>(std::lround(x / length * kPadAimRadius));
    reading.aim.y = kFrameCentreY + static_cast<int>(std::lround(y / length * kPadAimRadius));
  }
  return reading;
}
