#pragma once

#include <cstdint>

#include "datagen/base/picture.h"
#include "datagen/paint/canvas.h"

namespace datagen {

// The two keys a sprite can be drawn against, 0xRRGGBB.
inline constexpr std::uint32_t kBlackKey = 0x000000;
inline constexpr std::uint32_t kWhiteKey = 0xFFFFFF;

// A picture the game blits with a colour key: every pixel that is exactly the key colour is
// transparent. It is drawn on two layers. The body is the solid subject: its silhouette comes out
// hard, a pixel the edge half covers or more taking the subject's own colour, so no edge is
// mixed towards the key. The glow is light around the subject (flames, halos); it is only used
// on black-keyed pictures, where it shows as it would over black space, and it stops where it
// gets too faint to tell from black. The outermost ring of pixels is always the key.
class KeyedSprite {
 public:
  KeyedSprite(int width, int height, std::uint32_t key);

  Canvas& body() { return body_; }
  Canvas& glow() { return glow_; }
  std::uint32_t key() const { return key_; }

  // The finished picture, carrying its key.
  Picture Flatten() const;

 private:
  Canvas body_;
  Canvas glow_;
  std::uint32_t key_;
};

}  // namespace datagen
