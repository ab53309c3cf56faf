#pragma once

#include <string>

#include "datagen/sound/stereo_sound.h"

namespace datagen {

// Saves the sound as a PCM WAV file: 44100 Hz, 16-bit signed little-endian, two channels, the
// format the game opens its mixer in, so nothing is converted when it loads. Samples beyond full
// scale are clipped. Throws std::runtime_error when the file cannot be written.
void WriteWav(const std::string& path, const StereoSound& sound);

}  // namespace datagen
