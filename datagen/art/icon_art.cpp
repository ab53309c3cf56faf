#include "datagen/art/icon_art.h"

#include "datagen/art/sprite_art.h"

namespace datagen {
namespace {

// The icon's square, in the units of the 32-pixel sprite: the sprite's box with a margin, wider
// below where the flames' light fades out, so nothing is cut off at the icon's edge.
constexpr double kFrameLeft = -2.0;
constexpr double kFrameTop = -0.5;
constexpr double kFrameSide = 36.0;

}  // namespace

Canvas DrawIcon(int size) {
  Canvas icon(size, size, kTransparent);
  const double scale = size / kFrameSide;
  // One canvas for the hull and for the flames' light: unlike the keyed sprite, an icon can keep
  // a soft glow, since its background is transparent rather than black.
  PaintPlayerShip(icon, icon, {-kFrameLeft * scale, -kFrameTop * scale}, scale);
  return icon;
}

}  // namespace datagen
