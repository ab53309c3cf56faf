// Whole missions played through the real engine, headless, with scripted input.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "audio/sounds.h"
#include "bodies/asteroid.h"
#include "bodies/enemy.h"
#include "bodies/outpost.h"
#include "bodies/player.h"
#include "bodies/shot.h"
#include "level/level.h"
#include "render/draw.h"
#include "render/view.h"
#include "rules/gamestate.h"
#include "tests/support/game_harness.h"

namespace {
// Frames the tests save, for a person to look at, in the tests' own folder: the game folder they
// run in holds only the game and its data.
std::string FramePath(const char* name) {
  return std::string(VOIDFALL_FRAME_FOLDER) + "/frame_" + name + ".png";
}

SDL_Surface* LoadConverted(const char* file) {
  SDL_Surface* picture = IMG_Load(file);
  if (!picture) return nullptr;
  SDL_Surface* converted = SDL_DisplayFormat(picture);
  SDL_FreeSurface(picture);
  return converted;
}

std::uint32_t SurfacePixel(SDL_Surface* surface, int x, int y) {
  return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFF;
}

// Whether the window shows the picture file with its top-left corner at (left, top); pixels of
// the colour `transparent` are not compared.
bool ShowsPicture(CGameHarness& game, const char* file, int left, int top,
                  std::uint32_t transparent = 0xFFFFFFFF) {
  SDL_Surface* picture = LoadConverted(file);
  if (!picture) return false;
  bool same = true;
  for (int y = 0; y < picture->h && same; ++y) {
    for (int x = 0; x < picture->w && same; ++x) {
      const std::uint32_t expected = SurfacePixel(picture, x, y);
      if (expected == transparent) continue;
      same = game.Pixel(left + x, top + y) == expected;
    }
  }
  SDL_FreeSurface(picture);
  return same;
}

// Whether the window shows the text as the small font draws it at (left, top), white.
bool ShowsText(CGameHarness& game, const char* text, int left, int top) {
  TTF_Font* font = TTF_OpenFont(CDraw::kFontFile, CDraw::kSmallFontPoints);
  if (!font) return false;
  SDL_Color white = {255, 255, 255, 0};
  SDL_Surface* rendered = TTF_RenderText_Solid(font, text, white);
  bool same = rendered != nullptr;
  for (int y = 0; same && y < rendered->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(rendered->pixels) + y * rendered->pitch;
    for (int x = 0; same && x < rendered->w; ++x) {
      if (row[x] != 0) same = game.Pixel(left + x, top + y) == 0xFFFFFF;
    }
  }
  SDL_FreeSurface(rendered);
  TTF_CloseFont(font);
  return same;
}

// Leaves the ship alone with the targets: the enemies are destroyed (they stay dead in the
// missions) and the asteroids parked in a still row along the bottom of the field.
void ClearTheField(CGameHarness& game) {
  for (int i = 0; i < kEnemyCount; ++i) game.Enemy(i).Damage(CEnemy::kFullHealth);
  for (int i = 0; i < kAsteroidCount; ++i) {
    CAsteroid* asteroid = &game.Asteroid(i);
    asteroid->SetX(static_cast<float>(200 * i));
    asteroid->SetY(4900.0f);
    asteroid->SetVelX(0.0f);
    asteroid->SetVelY(0.0f);
  }
}

// Puts the ship at rest inside a target's box, where every shot hits it at once.
void ParkShipOn(CGameHarness& game, const COutpost& target) {
  game.Player().SetX(target.GetX() + 100.0f);
  game.Player().SetY(target.GetY() + 100.0f);
  game.Player().SetVelX(0.0f);
  game.Player().SetVelY(0.0f);
}
}  // namespace

TEST(Missions, TheEscapeHeldRightReachesTheEndingPicture) {
  CGameHarness game(kStateEscape);
  game.Key(SDLK_d, true);
  int ticks = 0;
  while (game.State() == kStateEscape && ticks < 3000) {
    game.Tick();
    ++ticks;
    if (ticks == 200) game.SaveFrame(FramePath("escape"));
  }
  EXPECT_EQ(game.State(), kStateEnding) << "after " << ticks << " ticks, health "
                                        << game.Player().GetHealth();
  EXPECT_TRUE(ShowsPicture(game, "ENDING.png", 0, 0));
  game.Tick(5);
  EXPECT_EQ(game.State(), kStateEnding) << "the ending stays until the player quits";
}

TEST(Missions, APlasmaShotFliesTowardsThePointer) {
  CGameHarness game(kStateArcade);
  ClearTheField(game);
  game.Key(SDLK_2, true);
  // Up and to the right of the ship, at 3-4-5 proportions.
  game.Button(true, 320 + 150, 240 - 200);
  game.Tick(11);  // the plasma gun's first shot leaves on the 11th tick
  game.Button(false, 320 + 150, 240 - 200);
  const CShot* shot = game.Player().GetShot(0);
  ASSERT_TRUE(shot->IsAlive());
  EXPECT_NEAR(shot->GetVelX(), 15.0f, 1e-4);
  EXPECT_NEAR(shot->GetVelY(), -20.0f, 1e-4);

  const float startX = shot->GetX();
  game.Tick(4);
  EXPECT_NEAR(shot->GetX() - startX, 60.0f, 1e-3);
  game.SaveFrame(FramePath("plasma"));
  // On screen the shot is drawn with the plasma gun's picture where the view puts it.
  const int windowX = ViewX(shot->GetX(), game.Player().GetX());
  const int windowY = ViewY(shot->GetY(), game.Player().GetY());
  EXPECT_GT(windowX, kShipWindowX + 40);
  EXPECT_LT(windowY, kShipWindowY - 50);
  EXPECT_TRUE(ShowsPicture(game, "bullet.png", windowX, windowY, 0));
}

TEST(Missions, MissionOneIsWonByShootingTheFourOutposts) {
  CGameHarness game(kStateMission1);
  ClearTheField(game);
  game.Key(SDLK_2, true);
  game.Button(true, 400, 240);
  for (int i = 0; i < kOutpostCount; ++i) {
    const COutpost& outpost = game.Target(i);
    for (int ticks = 0; outpost.IsAlive() && ticks < 200; ++ticks) {
      ParkShipOn(game, outpost);
      game.Tick();
    }
    ASSERT_FALSE(outpost.IsAlive()) << "outpost " << i;
    if (i < kOutpostCount - 1) {
      EXPECT_FALSE(game.MissionComplete());
      EXPECT_TRUE(ShowsText(game, std::to_string(i + 1).c_str(), 15, 15));
    }
  }
  EXPECT_TRUE(game.MissionComplete());
  EXPECT_TRUE(ShowsText(game, "4", 15, 15));
  EXPECT_TRUE(ShowsPicture(game, "gameover2.png", 240, 240));
  game.SaveFrame(FramePath("mission1_complete"));

  // The world stands still from now on.
  const float x = game.Player().GetX();
  game.Player().SetVelX(5.0f);
  game.Tick(10);
  EXPECT_EQ(game.Player().GetX(), x);
}

TEST(Missions, MissionTwoIsWonAtTheBombWithTheFreezeGunGuidedByTheBeeps) {
  CGameHarness game(kStateMission2);
  ClearTheField(game);
  const COutpost& bomb = game.Target(kBombIndex);
  // The ship starts at (1000, 1000); the bomb lies lower down, at x 4000 or 1000.
  game.Tick();
  Mix_Chunk* expected = bomb.GetX() < 1000.0f ? g_beepHighLeftSound : g_beepHighRightSound;
  ASSERT_NE(expected, nullptr);
  EXPECT_EQ(Mix_GetChunk(0), expected);

  // A plasma shot is used up on the bomb without harm.
  game.Key(SDLK_2, true);
  game.Button(true, 400, 240);
  ParkShipOn(game, bomb);
  game.Tick(11);
  EXPECT_TRUE(bomb.IsAlive());

  game.Key(SDLK_2, false);
  game.Key(SDLK_1, true);
  for (int ticks = 0; bomb.IsAlive() && ticks < 600; ++ticks) {
    ParkShipOn(game, bomb);
    game.Tick();
  }
  EXPECT_FALSE(bomb.IsAlive());
  EXPECT_TRUE(game.MissionComplete());
  EXPECT_TRUE(ShowsPicture(game, "gameover2.png", 240, 240));
  game.SaveFrame(FramePath("mission2_complete"));
}
