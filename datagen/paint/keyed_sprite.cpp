#include "datagen/paint/keyed_sprite.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace datagen {
namespace {

// A body pixel is solid from half coverage up.
constexpr float kSolidFrom = 0.5f;
// Black-keyed pictures: every subject pixel has some channel at least this high (of 255). The
// game may run on a 16-bit screen, where channels lose their low 3 bits; from 8 up a dark pixel
// still differs from black there.
constexpr int kMinBrightest = 8;
// The white-keyed picture: no channel above this (of 255), so nothing turns into the key on a
// 16-bit screen and no edge looks like a light fringe against white.
constexpr int kMaxBrightest = 0xD8;
// Glow fainter than this (brightest channel, of 255) is left out: over black space it cannot be
// told from the background, and over anything else it would show as a dark smudge.
constexpr int kFaintestGlow = 24;

std::uint32_t Pack(int r, int g, int b) {
  return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
         static_cast<std::uint32_t>(b);
}

int ToByte(float value) {
  return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// A subject pixel of a black-keyed picture, lifted just enough to stay visible as subject.
std::uint32_t AwayFromBlack(int r, int g, int b) {
  const int brightest = std::max({r, g, b});
  if (brightest >= kMinBrightest) return Pack(r, g, b);
  if (brightest == 0) return Pack(kMinBrightest, kMinBrightest, kMinBrightest);
  // Keeps the hue: every channel scaled by the same factor.
  const auto lift = [&](int c) { return (c * kMinBrightest + brightest - 1) / brightest; };
  return Pack(lift(r), lift(g), lift(b));
}

// A subject pixel of a white-keyed picture, darkened (hue kept) to stay below the ceiling.
std::uint32_t AwayFromWhite(int r, int g, int b) {
  const int brightest = std::max({r, g, b});
  if (brightest <= kMaxBrightest) return Pack(r, g, b);
  const auto lower = [&](int c) { return c * kMaxBrightest / brightest; };
  return Pack(lower(r), lower(g), lower(b));
}

}  // namespace

KeyedSprite::KeyedSprite(int width, int height, std::uint32_t key)
    : body_(width, height), glow_(width, height), key_(key) {
  assert(key == kBlackKey || key == kWhiteKey);
}

Picture KeyedSprite::Flatten() const {
  Image image(body_.width(), body_.height(), key_);
  // The outermost ring of pixels stays the key, so the picture's box never shows in the game
  // however far a glow spreads.
  for (int y = 1; y + 1 < body_.height(); ++y) {
    for (int x = 1; x + 1 < body_.width(); ++x) {
      const Color& solid = body_.At(x, y);
      if (solid.a >= kSolidFrom) {
        const int r = ToByte(solid.r);
        const int g = ToByte(solid.g);
        const int b = ToByte(solid.b);
        image.Set(x, y, key_ == kBlackKey ? AwayFromBlack(r, g, b) : AwayFromWhite(r, g, b));
        continue;
      }
      if (key_ != kBlackKey) continue;
      const Color& light = glow_.At(x, y);
      const int r = ToByte(light.r * light.a);
      const int g = ToByte(light.g * light.a);
      const int b = ToByte(light.b * light.a);
      if (std::max({r, g, b}) >= kFaintestGlow) image.Set(x, y, Pack(r, g, b));
    }
  }
  return {image, key_};
}

}  // namespace datagen
