#pragma once

#include <cstdint>
#include <optional>

#include "datagen/base/image.h"

namespace datagen {

// A finished data picture and the colour key it was drawn against, so that the key is stated
// once, where the picture is drawn, and the contact sheet shows the key the pixels really have.
struct Picture {
  Image image;
  std::optional<std::uint32_t> key;  // 0xRRGGBB the game makes transparent; none when opaque
};

}  // namespace datagen
