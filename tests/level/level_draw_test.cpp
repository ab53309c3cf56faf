#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "render/draw.h"
#include "tests/support/frame_check.h"
#include "tests/support/level_fixture.h"

namespace {

using frame_check::Frame;
using frame_check::Picture;
using frame_check::Rect;
using frame_check::TextPainter;

constexpr std::uint32_t kShipDot = 0xFFFFFF;
constexpr std::uint32_t kAsteroidDot = 0x808080;
constexpr std::uint32_t kEnemyDot = 0xFF0000;
constexpr std::uint32_t kOutpostDot = 0x00FFFF;

// Where the radar puts world (x, y): one radar pixel per 64 world pixels from (280, 20).
struct Dot {
  int x, y;
};
Dot RadarDot(float worldX, float worldY) {
  return Dot{static_cast<int>(worldX / 64.0f + 280.0f), static_cast<int>(worldY / 64.0f + 20.0f)};
}

// Frames of the real level. Each case lets the first tick run (nothing is in motion), then places
// the ship far from every target, at (4900, 100), and draws with the clock standing still.
class LevelDrawTest : public LevelTest {
 protected:
  void StartSettled(int state) {
    Start(state);
    Game().Frame();
    PlaceShip(4900.0f, 100.0f);
  }
  Frame Draw() {
    Game().Frame();
    return Frame::Capture();
  }
};

// ---- Radar ----

TEST_F(LevelDrawTest, TheShipsRadarDotIsItsPositionOver64From280And20) {
  struct Case {
    int state;
    float x, y;
    Dot dot;
  };
  const Case cases[] = {
      {kStateMission2, 0.0f, 0.0f, {280, 20}},
      {kStateMission2, 4999.0f, 4999.0f, {358, 98}},
      {kStateMission2, 63.9f, 127.9f, {280, 21}},  // cut toward zero
      {kStateEscape, 14000.0f, 1250.0f, {498, 39}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ship at (" << c.x << ", " << c.y << ")");
    StartSettled(c.state);
    PlaceShip(2500.0f, 2500.0f);
    ASSERT_NE(Draw().At(c.dot.x, c.dot.y), kShipDot) << "white there already";
    PlaceShip(c.x, c.y);
    EXPECT_EQ(Draw().At(c.dot.x, c.dot.y), kShipDot);
  }
}

// Living asteroids get grey dots and living enemies red ones; a destroyed enemy has none.
TEST_F(LevelDrawTest, AsteroidsAndLivingEnemiesHaveTheirDotsOnTheRadar) {
  StartSettled(kStateMission2);
  const Dot asteroid = RadarDot(1600.0f, 3200.0f);
  const Dot enemy = RadarDot(3200.0f, 1600.0f);
  const Dot wreck = RadarDot(3840.0f, 3840.0f);
  const Frame before = Draw();
  ASSERT_NE(before.At(asteroid.x, asteroid.y), kAsteroidDot);
  ASSERT_NE(before.At(enemy.x, enemy.y), kEnemyDot);
  ASSERT_NE(before.At(wreck.x, wreck.y), kEnemyDot);

  PlaceAsteroid(5, 1600.0f, 3200.0f);
  PlaceEnemy(3, 3200.0f, 1600.0f);
  PlaceEnemy(6, 3840.0f, 3840.0f);
  Frame frame = Draw();
  EXPECT_EQ(frame.At(asteroid.x, asteroid.y), kAsteroidDot);
  EXPECT_EQ(frame.At(enemy.x, enemy.y), kEnemyDot);
  EXPECT_EQ(frame.At(wreck.x, wreck.y), kEnemyDot);

  Enemy(6).Damage(100);
  ASSERT_FALSE(Enemy(6).IsAlive());
  frame = Draw();
  EXPECT_NE(frame.At(wreck.x, wreck.y), kEnemyDot);
  EXPECT_EQ(frame.At(enemy.x, enemy.y), kEnemyDot);
}

// The escape field carries the ship far beyond the radar and the window: its dot is dropped, not
// written into some other row of the window.
TEST_F(LevelDrawTest, AShipDotBeyondTheWindowIsDropped) {
  struct Case {
    float x, y;
    Dot wrapped;  // where a dot past the row's end, or before its start, would land
  };
  const Case cases[] = {
      {-20000.0f, 600.0f, {608, 28}},  // dot at (-32, 29)
      {26880.0f, 640.0f, {60, 31}},    // dot at (700, 30)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ship at (" << c.x << ", " << c.y << ")");
    StartSettled(kStateEscape);
    PlaceShip(c.x, c.y);
    EXPECT_NE(Draw().At(c.wrapped.x, c.wrapped.y), kShipDot);
  }
}

// ---- Mission 1 ----

// In Mission 1 each living outpost has a cyan dot and the number destroyed stands at (15, 15).
// Mission 2 shows neither: its bomb is hidden from the radar.
TEST_F(LevelDrawTest, MissionOneShowsItsOutpostsAndTheirCount) {
  TextPainter text;
  ASSERT_TRUE(text.Ready());
  struct Case {
    int state;
    std::vector<int> destroyed;
    const char* count;  // nullptr: no counter
  };
  const Case cases[] = {
      {kStateMission1, {}, "0"},
      {kStateMission1, {1, 2}, "2"},
      {kStateMission1, {0, 1, 2}, "3"},
      {kStateMission2, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "state " << c.state << ", " << c.destroyed.size() << " destroyed");
    StartSettled(c.state);
    for (int i : c.destroyed) WearDown(i);
    Game().Tick();
    const Frame frame = Frame::Capture();

    for (int i = 0; i < kTargetCount; ++i) {
      bool destroyed = false;
      for (int d : c.destroyed) destroyed = destroyed || d == i;
      const bool shown = c.state == kStateMission1 && i != kBombIndex && !destroyed;
      const Dot dot = RadarDot(Target(i).GetX(), Target(i).GetY());
      EXPECT_EQ(frame.At(dot.x, dot.y) == kOutpostDot, shown) << "target " << i;
    }

    // The counter's row up to the weapon line, so that a digit too many shows.
    CDraw::Instance()->Clear();
    const Rect counter = text.Small(c.count ? c.count : "0", 15, 15);
    if (!c.count) CDraw::Instance()->Clear();
    EXPECT_EQ(frame.Differences(Frame::Capture(), Rect{15, 15, 85, counter.h}), 0);
  }
}

// ---- Mission texts ----

// Each play state writes its title line at (50, 430) and its task line at (50, 450), in the small
// white font; arcade mode adds the score at (50, 50), where a score of 0 is the single digit.
TEST_F(LevelDrawTest, EachPlayStateWritesItsOwnTexts) {
  TextPainter text;
  ASSERT_TRUE(text.Ready());
  struct Case {
    int state;
    const char* title;
    const char* task;
  };
  const Case cases[] = {
      {1, nullptr, nullptr},
      {3, nullptr, nullptr},
      {4, "Mission 1", "Task: Destroy the four outposts indicated on the radar."},
      {5, "Mission 2", "Task: Find the hidden bomb."},
      {6, nullptr, "Task: Clear the area by killing all Divevo ships."},
      {7, nullptr, "Task: Freeze the plasma cannons."},
      {8, nullptr, "Task: Find the hidden bomb"},
      {9, nullptr, "Task: Defend the base for three minutes"},
      {10, nullptr, "Task: Destroy their command center, and bring back their energy core."},
      {11, "Mission 12", "Task: Escape!"},
      {12, "Arcade Mode: Try to get the best score!", "Enemies: 20 points, Asteroids: 5 points"},
  };
  const Rect textRows{0, 430, kFrameWidth, kFrameHeight - 430};
  StartSettled(kStateMission2);
  CDraw* draw = CDraw::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state);
    CGameState::Instance()->SetState(c.state);
    const Frame frame = Draw();

    draw->Clear();
    if (c.title) text.Small(c.title, 50, 430);
    if (c.task) text.Small(c.task, 50, 450);
    Frame expected = Frame::Capture();
    EXPECT_EQ(frame.Differences(expected, textRows), 0);

    // The score's row up to the health figure, so that a digit too many shows.
    draw->Clear();
    const Rect score = text.Small("0", 50, 50);
    if (c.state != kStateArcade) draw->Clear();
    expected = Frame::Capture();
    EXPECT_EQ(frame.Differences(expected, Rect{50, 50, 150, score.h}), 0);
  }
}

// ---- The escape mission ----

// The arrow counts frames, not ticks: hidden for the first 60 frames, shown for the next 61, and
// so on in cycles of 121.
TEST_F(LevelDrawTest, TheEscapeArrowBlinksByFrames) {
  Picture arrow("arrow.png", false);
  ASSERT_NE(arrow.Get(), nullptr);
  CDraw::Instance()->Clear();
  SdlBlit(arrow.Get(), 540, 224);
  const Frame shown = Frame::Capture();
  CDraw::Instance()->Clear();
  const Frame hidden = Frame::Capture();
  const Rect area = arrow.At(540, 224);

  Start(kStateEscape);
  PlaceShip(1000.0f, 100.0f);  // the exit marker is out of view
  for (int frame = 1; frame <= 123; ++frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    const Frame drawn = Draw();
    const bool arrowShown = frame >= 61 && frame <= 121;
    EXPECT_EQ(drawn.Differences(arrowShown ? shown : hidden, area), 0);
    EXPECT_EQ(ArrowBlink(), frame <= 121 ? frame : frame - 121);
  }
}

// The exit marker stands at the window position of world (5100, 176), over the ship.
TEST_F(LevelDrawTest, TheExitMarkerStandsAtTheExitsCorner) {
  Picture ship("player.png", true);
  Picture marker("escape.png", true);
  ASSERT_NE(ship.Get(), nullptr);
  ASSERT_NE(marker.Get(), nullptr);
  struct Case {
    float shipX, shipY;
    int x, y;  // 5100 - ship x + 304 and 176 - ship y + 224, cut toward zero
  };
  const Case cases[] = {{5100.0f, 176.0f, 304, 224}, {4900.7f, 100.2f, 503, 299}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ship at (" << c.shipX << ", " << c.shipY << ")");
    StartSettled(kStateEscape);
    PlaceShip(c.shipX, c.shipY);
    const Frame frame = Draw();

    CDraw::Instance()->Clear();
    SdlBlit(ship.Get(), 304, 224);
    SdlBlit(marker.Get(), c.x, c.y);
    EXPECT_EQ(frame.Differences(Frame::Capture(), marker.At(c.x, c.y)), 0);
  }
}

// ---- What a frame holds, bottom to top ----

// One thing a frame shows, painted as it should look: a picture file put on the window by SDL's
// own blit with the file's colour key, or a single pixel.
struct Layer {
  std::string name;
  std::function<void()> paint;
  Rect area;
};

Layer Blitted(const char* file, bool keyed, std::uint32_t key, int x, int y) {
  std::shared_ptr<SDL_Surface> picture(IMG_Load(file), SDL_FreeSurface);
  if (picture && keyed) SDL_SetColorKey(picture.get(), SDL_SRCCOLORKEY, key);
  const Rect area{x, y, picture ? picture->w : 0, picture ? picture->h : 0};
  return Layer{file, [picture, x, y] { SdlBlit(picture.get(), x, y); }, area};
}

Layer ShipLayer() { return Blitted("player.png", true, 0x000000, 304, 224); }

Layer Pixel(const char* name, int x, int y, std::uint32_t colour) {
  return Layer{name,
               [x, y, colour] {
                 SDL_Rect pixel{static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
                 SDL_FillRect(CDraw::Instance()->GetScreen(), &pixel, colour);
               },
               Rect{x, y, 1, 1}};
}

// The layers painted in order onto a black window.
Frame Painted(const std::vector<Layer>& layers) {
  SDL_FillRect(CDraw::Instance()->GetScreen(), nullptr, 0);
  for (const Layer& layer : layers) layer.paint();
  return Frame::Capture();
}

Rect Around(const std::vector<Layer>& layers) {
  int left = kFrameWidth, top = kFrameHeight, right = 0, bottom = 0;
  for (const Layer& layer : layers) {
    left = std::min(left, layer.area.x);
    top = std::min(top, layer.area.y);
    right = std::max(right, layer.area.x + layer.area.w);
    bottom = std::max(bottom, layer.area.y + layer.area.h);
  }
  return Rect{left, top, right - left, bottom - top};
}

// A frame paints, bottom to top: the cleared window, the stars, the radar, the asteroids, each
// enemy's black holes and then the enemy, the ship's shots and then the ship, and then the targets
// of the mission. Each case lays a few of them over one another and compares the window where they
// lie with their pictures blitted by SDL in that order. Each case is checked to show a difference
// when any one of its layers is left out or two neighbours are swapped.
TEST_F(LevelDrawTest, AFrameLaysItsThingsInOrder) {
  struct Case {
    const char* name;
    int state;
    std::function<std::vector<Layer>()> arrange;  // places the things; returns them bottom to top
  };
  // The ship stands at (4900, 100), seen at window (304, 224), unless a case moves it.
  const Case cases[] = {
      {"a star on the cleared window", kStateMission2,
       [this] {
         CStarfield::Star& star = Stars().GetStar(0);
         star.x = 150;
         star.y = 300;
         const auto colour = static_cast<std::uint32_t>(star.colour);
         return std::vector<Layer>{Pixel("star", 150, 300, colour)};
       }},
      {"the ship over an asteroid", kStateMission2,
       [this] {
         PlaceAsteroid(0, 4900.0f - 24.0f, 100.0f - 24.0f);
         return std::vector<Layer>{Blitted("asteroid8.png", true, 0xFFFFFF, 280, 200), ShipLayer()};
       }},
      {"the ship over an enemy, the enemy over its black hole", kStateMission2,
       [this] {
         PlaceEnemy(0, 4900.0f + 8.0f, 100.0f + 8.0f);
         Enemy(0).Fire();  // centred on the enemy
         return std::vector<Layer>{Blitted("blackhole.png", true, 0x000000, 296, 216),
                                   Blitted("enemy.png", true, 0x000000, 312, 232), ShipLayer()};
       }},
      {"the ship over its shot", kStateMission2,
       [this] {
         Ship().Fire();  // from the ship's corner, the freeze gun's
         PlaceShip(4900.0f - 10.0f, 100.0f - 8.0f);
         return std::vector<Layer>{Blitted("ice.png", true, 0x000000, 314, 232), ShipLayer()};
       }},
      {"Mission 1's outpost over the ship", kStateMission1,
       [this] {
         PlaceShip(Target(0).GetX() + 54.0f, Target(0).GetY() + 74.0f);
         return std::vector<Layer>{ShipLayer(), Blitted("outpost.png", true, 0x000000, 250, 150)};
       }},
      {"Mission 2's bomb over the ship", kStateMission2,
       [this] {
         // The zone's hazard-striped corner over the ship, clear of the texts at the bottom.
         PlaceShip(Target(kBombIndex).GetX() + 4.0f, Target(kBombIndex).GetY() - 16.0f);
         return std::vector<Layer>{ShipLayer(), Blitted("bomb.png", true, 0x000000, 300, 240)};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartSettled(c.state);
    const std::vector<Layer> layers = c.arrange();
    const Rect area = Around(layers);
    const Frame expected = Painted(layers);
    for (size_t i = 0; i < layers.size(); ++i) {
      std::vector<Layer> without = layers;
      without.erase(without.begin() + static_cast<long>(i));
      ASSERT_GT(Painted(without).Differences(expected, area), 0)
          << "the case shows the same without " << layers[i].name;
      if (i + 1 == layers.size()) continue;
      std::vector<Layer> swapped = layers;
      std::swap(swapped[i], swapped[i + 1]);
      ASSERT_GT(Painted(swapped).Differences(expected, area), 0)
          << "the case shows the same with " << layers[i].name << " over " << layers[i + 1].name;
    }
    EXPECT_EQ(Draw().Differences(expected, area), 0);
  }
}

// ---- Ends of the game ----

// The lost game keeps showing the field as it stood, with the game-over text on top.
TEST_F(LevelDrawTest, GameOverWritesItsTextOverTheFrozenField) {
  StartSettled(kStateMission2);
  PlaceAsteroid(5, 4950.0f, 150.0f);  // in view, clear of the ship's contact
  Ship().Damage(100);
  Draw();
  CDraw::Instance()->DrawGameOver();
  const Frame expected = Frame::Capture();

  Game().Tick();
  ASSERT_TRUE(GameOver());
  EXPECT_EQ(Frame::Capture().Differences(expected), 0);
  Game().Tick(3);
  EXPECT_EQ(Frame::Capture().Differences(expected), 0);
}

// A completed mission keeps showing the field, with "gameover2.png" at (240, 240).
TEST_F(LevelDrawTest, MissionCompleteShowsItsPictureOverTheFrozenField) {
  Picture complete("gameover2.png", false);
  ASSERT_NE(complete.Get(), nullptr);
  StartSettled(kStateMission2);
  PlaceAsteroid(5, 4950.0f, 150.0f);
  WearDown(kBombIndex);
  Draw();
  SdlBlit(complete.Get(), 240, 240);
  const Frame expected = Frame::Capture();

  Game().Tick();
  ASSERT_TRUE(MissionComplete());
  EXPECT_EQ(Frame::Capture().Differences(expected), 0);
}

}  // namespace
