#include "tests/datagen/data_files.h"

namespace datagen_test {
namespace {
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kWindowWidth = 640;  // the game's window, pixels
}  // namespace

const std::vector<PictureCase>& Pictures() {
  static const std::vector<PictureCase> pictures = {
      {"player.png", 32, 32, kBlack, 20, 30},
      {"enemy.png", 32, 32, kBlack, 20, 30},
      // The shots are small dots in the middle of their box, halo included.
      {"ice.png", 32, 32, kBlack, 6, 16},
      {"bullet.png", 32, 32, kBlack, 6, 16},
      {"asteroid8.png", 96, 96, kWhite, 64, 94},
      {"blackhole.png", 64, 64, kBlack, 40, 62},
      {"outpost.png", 256, 256, kBlack, 180, 254},
      // The exit's outline traces the whole 128 x 128 exit square.
      {"escape.png", 128, 128, kBlack, 116, 126},
      // Drawn over the bomb's 256 x 256 hit box, its danger zone marked out to the box's edge.
      {"bomb.png", 256, 256, kBlack, 240, 254},
      // The frame round the 79 x 79 screen, as wide on the right and below as on the left and
      // above.
      {"radar.png", 95, 99, std::nullopt},
      // Drawn at window (540, 224): must stay inside the 640 x 480 window.
      {"arrow.png", 64, 32, std::nullopt},
      // Drawn at window (240, 240): as wide as centres it in the window.
      {"gameover2.png", kWindowWidth - 2 * 240, 120, std::nullopt},
      {"titlescreen.png", 640, 480, std::nullopt},
      {"mission1.png", 640, 480, std::nullopt},
      {"mission2.png", 640, 480, std::nullopt},
      {"ENDING.png", 640, 480, std::nullopt},
  };
  return pictures;
}

const std::vector<SoundCase>& Sounds() {
  static const std::vector<SoundCase> sounds = {
      {"laser.wav", 0.1, 0.25, true},
      {"boom.wav", 0.6, 1.0, true},
      {"boom2.wav", 0.6, 1.0, true},
      {"whoosh.wav", 0.4, 0.7, true},
      {"bomb_beep_low_left.wav", 0.1, 0.25, true},
      {"bomb_beep_highleft.wav", 0.1, 0.25, true},
      {"bomb_beep_low.wav", 0.1, 0.25, true},
      {"bomb_beep_highright.wav", 0.1, 0.25, true},
      {"music.wav", 20.0, 40.0, false},
  };
  return sounds;
}

}  // namespace datagen_test
