#pragma once

#include <string>
#include <vector>

#include "datagen/paint/text_painter.h"

namespace datagen {

// A line of text and the picture file it was painted into.
struct PictureText {
  std::string picture;
  PaintedLine line;
};

// Writes every painted line, one a row, as tab-separated fields: picture, face ("regular" or
// "bold"), size in points, letter spacing, left, top, width, height (pixels) and the text. Throws
// std::runtime_error when the file cannot be written.
void WriteTextList(const std::string& path, const std::vector<PictureText>& texts);

}  // namespace datagen
