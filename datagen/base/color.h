#pragma once

#include <algorithm>
#include <cstdint>

namespace datagen {

// A colour with straight (not premultiplied) alpha; every component runs 0..1.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  // From 0xRRGGBB, the way colours are written everywhere else in the game.
  static constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return Color{((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
                 alpha};
  }

  constexpr Color WithAlpha(float alpha) const { return Color{r, g, b, alpha}; }

  // Brighter (k > 1) or darker (k < 1); alpha is kept.
  Color Scaled(float k) const {
    return Color{std::min(1.0f, r * k), std::min(1.0f, g * k), std::min(1.0f, b * k), a};
  }
};

// Straight interpolation from `from` (t = 0) to `to` (t = 1), alpha included.
inline Color Mix(const Color& from, const Color& to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return Color{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
               from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

inline constexpr Color kTransparent{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace datagen
