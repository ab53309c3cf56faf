#pragma once

#include "datagen/sound/stereo_sound.h"

namespace datagen {

// The game's short sounds. Each starts and ends at silence so nothing clicks when it plays or is
// cut off by the next sound on its channel.

// Either gun firing: a bright zap falling in pitch, about 0.15 s.
StereoSound MakeLaser();
// An enemy exploding: a deep blast with a long rumble, about 0.9 s.
StereoSound MakeBoom();
// A second, sharper explosion: two quick cracks and a shorter rumble, about 0.7 s.
StereoSound MakeBoom2();
// An enemy launching a black hole: a resonant sweep of noise dropping in pitch, about 0.5 s.
StereoSound MakeWhoosh();

enum class BeepSide { kLeft, kRight };
enum class BeepPitch { kLow, kHigh };
// The hidden bomb's beep: a clean tone in one ear only, telling the side the bomb is on; the
// high tone means the bomb lies lower down. About 0.15 s.
StereoSound MakeBombBeep(BeepSide side, BeepPitch pitch);

}  // namespace datagen
