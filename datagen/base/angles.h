#pragma once

namespace datagen {

// Written out here rather than taken from M_PI, which strict standard modes need not define.
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

}  // namespace datagen
