#include "datagen/data_catalog.h"

#include "datagen/music.h"
#include "datagen/panel_art.h"
#include "datagen/screen_art.h"
#include "datagen/sound_effects.h"
#include "datagen/sprite_art.h"

namespace datagen {
namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Adapts a drawing that needs no text to the catalogue's signature.
std::function<Image(TextPainter&)> NoText(Image (*draw)()) {
  return [draw](TextPainter&) { return draw(); };
}

}  // namespace

const std::vector<PictureFile>& PictureFiles() {
  static const std::vector<PictureFile> files = {
      {"player.png", kBlack, NoText(DrawPlayer)},
      {"enemy.png", kBlack, NoText(DrawEnemy)},
      {"ice.png", kBlack, NoText(DrawIceShot)},
      {"bullet.png", kBlack, NoText(DrawPlasmaShot)},
      {"asteroid8.png", kWhite, NoText(DrawAsteroid)},
      {"blackhole.png", kBlack, NoText(DrawBlackHole)},
      {"outpost.png", kBlack, NoText(DrawOutpost)},
      {"escape.png", kBlack, DrawEscapeMarker},
      {"bomb.png", std::nullopt, DrawBomb},
      {"radar.png", std::nullopt, DrawRadar},
      {"arrow.png", std::nullopt, NoText(DrawExitArrow)},
      {"gameover2.png", std::nullopt, DrawMissionComplete},
      {"titlescreen.png", std::nullopt, DrawTitleScreen},
      {"mission1.png", std::nullopt, DrawMission1Briefing},
      {"mission2.png", std::nullopt, DrawMission2Briefing},
      {"ENDING.png", std::nullopt, DrawEnding},
  };
  return files;
}

const std::vector<SoundFile>& SoundFiles() {
  static const std::vector<SoundFile> files = {
      {"laser.wav", MakeLaser},
      {"boom.wav", MakeBoom},
      {"boom2.wav", MakeBoom2},
      {"whoosh.wav", MakeWhoosh},
      {"bomb_beep_low_left.wav", [] { return MakeBombBeep(BeepSide::kLeft, BeepPitch::kLow); }},
      {"bomb_beep_highleft.wav", [] { return MakeBombBeep(BeepSide::kLeft, BeepPitch::kHigh); }},
      // The game's name for the right-hand low beep.
      {"bomb_beep_low.wav", [] { return MakeBombBeep(BeepSide::kRight, BeepPitch::kLow); }},
      {"bomb_beep_highright.wav", [] { return MakeBombBeep(BeepSide::kRight, BeepPitch::kHigh); }},
      {"music.wav", MakeMusic},
  };
  return files;
}

}  // namespace datagen
