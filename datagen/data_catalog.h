#pragma once

#include <functional>
#include <string>
#include <vector>

#include "datagen/base/picture.h"
#include "datagen/paint/text_painter.h"
#include "datagen/sound/stereo_sound.h"

namespace datagen {

// Every data file the game reads, by the plain name it opens it by, with what makes it.

struct PictureFile {
  std::string name;
  std::function<Picture(TextPainter&)> draw;
};

struct SoundFile {
  std::string name;
  std::function<StereoSound()> make;
};

const std::vector<PictureFile>& PictureFiles();
const std::vector<SoundFile>& SoundFiles();

}  // namespace datagen
