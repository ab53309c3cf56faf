/*
 * Lists every picture and sound file the game reads with the function that makes it; both lists
 * are built once, on first call, and returned by reference. Drawings with other signatures are
 * wrapped by adapters into one that takes a TextPainter and returns a Picture, so a caller can
 * draw every picture in one loop with one painter.
 */
#include "datagen/data_catalog.h"

#include "datagen/art/panel_art.h"
#include "datagen/art/screen_art.h"
#include "datagen/art/sprite_art.h"
#include "datagen/sound/music.h"
#include "datagen/sound/sound_effects.h"

namespace datagen {
namespace {

// Adapt the drawings to the catalogue's signature: a keyed sprite that needs no text, and the
// opaque pictures, which the game blits whole.
std::function<Picture(TextPainter&)> NoText(Picture (*draw)()) {
  // The painter is ignored and the drawing's own Picture, key included, passes through unchanged.
  return [draw](TextPainter&) { return draw(); };
}
std::function<Picture(TextPainter&)> Opaque(Image (*draw)(TextPainter&)) {
  // A nullopt key marks the picture as opaque.
  return [draw](TextPainter& text) { return Picture{draw(text), std::nullopt}; };
}
std::function<Picture(TextPainter&)> Opaque(Image (*draw)()) {
  return [draw](TextPainter&) { return Picture{draw(), std::nullopt}; };
}

}  // namespace

const std::vector<PictureFile>& PictureFiles() {
  // A function-local static, built on the first call and then returned each time; callers see the
  // entries in the order written here.
  static const std::vector<PictureFile> files = {
      {"player.png", NoText(DrawPlayer)},
      {"enemy.png", NoText(DrawEnemy)},
      {"ice.png", NoText(DrawIceShot)},
      {"bullet.png", NoText(DrawPlasmaShot)},
      {"asteroid8.png", NoText(DrawAsteroid)},
      {"blackhole.png", NoText(DrawBlackHole)},
      {"outpost.png", NoText(DrawOutpost)},
      {"escape.png", DrawEscapeMarker},
      {"bomb.png", DrawBomb},
      {"radar.png", Opaque(DrawRadar)},
      {"arrow.png", Opaque(DrawExitArrow)},
      {"gameover2.png", Opaque(DrawMissionComplete)},
      {"titlescreen.png", Opaque(DrawTitleScreen)},
      {"mission1.png", Opaque(DrawMission1Briefing)},
      {"mission2.png", Opaque(DrawMission2Briefing)},
      {"ENDING.png", Opaque(DrawEnding)},
  };
  return files;
}

const std::vector<SoundFile>& SoundFiles() {
  // Bomb beeps bind side and pitch in lambdas, so every entry still takes no arguments.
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
