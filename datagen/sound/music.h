#pragma once

#include "datagen/sound/stereo_sound.h"

namespace datagen {

// The endless background music: a slow ambient loop of 24 s (a drone, four soft pad chords,
// scattered bell notes with echoes, and a breath of filtered noise). The game plays it over and
// over, so everything in it repeats exactly over the loop: steady tones complete whole cycles in
// it, and notes and echoes that run past the end carry on from the start. The last sample leads
// into the first like any two neighbours.
StereoSound MakeMusic();

}  // namespace datagen
