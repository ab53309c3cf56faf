#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datagen/base/image.h"

namespace datagen {

// Saves the picture as an 8-bit RGB PNG (no alpha: keyed pictures get their transparency from the
// game's colour key). The file holds no time stamp, so equal pictures give equal bytes. Throws
// std::runtime_error when the file cannot be written.
void WritePng(const std::string& path, const Image& image);

// Saves rows of 8-bit pixels, R G B or R G B A, as a PNG in the same way: what every PNG the
// generator writes goes through. The rows are only read.
void WritePngRows(const std::string& path, int width, int height,
                  const std::vector<std::uint8_t*>& rows, bool withAlpha);

}  // namespace datagen
