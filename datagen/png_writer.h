#pragma once

#include <string>

#include "datagen/image.h"

namespace datagen {

// Saves the picture as an 8-bit RGB PNG (no alpha: keyed pictures get their transparency from the
// game's colour key). The file holds no time stamp, so equal pictures give equal bytes. Throws
// std::runtime_error when the file cannot be written.
void WritePng(const std::string& path, const Image& image);

}  // namespace datagen
