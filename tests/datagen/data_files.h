#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// What the game expects of each data file it reads, written out here independently of the
// generator so the tests check the files against the game's needs, not against themselves.
namespace datagen_test {

struct Region {
  int left;
  int top;
  int right;   // exclusive
  int bottom;  // exclusive
};

struct PictureCase {
  const char* name;
  int width;
  int height;
  std::optional<std::uint32_t> key;  // the colour the game makes transparent, if keyed
  // Keyed pictures: the smallest and largest extent (pixels, width and height) of the subject.
  int min_subject = 0;
  int max_subject = 0;
};

struct SoundCase {
  const char* name;
  double min_seconds;
  double max_seconds;
  bool one_shot;  // a short effect, as opposed to the looping music
};

const std::vector<PictureCase>& Pictures();
const std::vector<SoundCase>& Sounds();

}  // namespace datagen_test
