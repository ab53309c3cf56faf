#pragma once

#include <functional>
#include <string>
#include <vector>

#include "datagen/picture.h"
#include "datagen/stereo_sound.h"
#include "datagen/text_painter.h"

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
