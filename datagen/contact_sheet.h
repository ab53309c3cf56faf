#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "datagen/base/image.h"
#include "datagen/paint/text_painter.h"

namespace datagen {

// One overview picture of every picture the generator makes, each labelled with its file name
// and size, for reviewing the art at a glance. Small sprites are enlarged (nearest neighbour, so
// single pixels stay visible), full-window pictures halved, and the key colour of a keyed
// picture shown as a checkerboard so it is plain what the game makes transparent.
class ContactSheet {
 public:
  struct Entry {
    std::string name;
    std::optional<std::uint32_t> key;
    Image image;
  };

  explicit ContactSheet(TextPainter& text) : text_(text) {}

  Image Compose(const std::vector<Entry>& entries);

 private:
  TextPainter& text_;
};

}  // namespace datagen
