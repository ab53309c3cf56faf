#pragma once

#include <string>

#include "datagen/paint/canvas.h"

namespace datagen {

// Saves the canvas as an 8-bit RGBA PNG with straight alpha: for pictures shown outside the
// game, over backgrounds it does not know (the icon). Fully transparent pixels are written as
// transparent black. Like WritePng, the file holds no time stamp, so equal canvases give equal
// bytes. Throws std::runtime_error when the file cannot be written.
void WriteRgbaPng(const std::string& path, const Canvas& canvas);

}  // namespace datagen
