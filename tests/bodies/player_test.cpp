#include "bodies/player.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sounds.h"
#include "render/draw.h"
#include "tests/bodies/ship_fixture.h"
#include "tests/support/frame_check.h"
#include "tests/support/sound_probe.h"

namespace {

using frame_check::Frame;
using frame_check::Picture;
using frame_check::Rect;
using frame_check::TextPainter;

// ---- Thrust and friction ----

TEST_F(ShipTest, ThrustActsOnlyWhileTheComponentIsStrictlyInsideTen) {
  struct Case {
    float start;
    float step;
    float expected;
  };
  const Case cases[] = {
      // No clamp after the step.
      {9.5f, 1.0f, 10.5f},
      {-9.5f, -1.0f, -10.5f},
      // The bound itself takes nothing, in either direction, nor does anything beyond it.
      {10.0f, 1.0f, 10.0f},
      {10.0f, -1.0f, 10.0f},
      {-10.0f, 1.0f, -10.0f},
      {-10.0f, -1.0f, -10.0f},
      {10.5f, -1.0f, 10.5f},
      {0.0f, -1.0f, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " + " << c.step);
    ship->SetVelX(c.start);
    ship->SetVelY(c.start);
    ship->AddVelX(c.step);
    ship->AddVelY(c.step);
    EXPECT_FLOAT_EQ(ship->GetVelX(), c.expected);
    EXPECT_FLOAT_EQ(ship->GetVelY(), c.expected);
  }
}

TEST_F(ShipTest, FrictionLeavesASlowDriftBelowFourTenths) {
  struct Case {
    float start;
    std::vector<float> after;  // the velocity after each tick
  };
  const Case cases[] = {
      {1.0f, {0.6f, 0.2f, -0.2f, -0.2f, -0.2f}},
      {-1.0f, {-0.6f, -0.2f, -0.2f, -0.2f}},
      {0.3f, {-0.1f, -0.1f, -0.1f}},
      {0.0f, {0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.start);
    Start(kStateArcade);
    ship->SetVelX(c.start);
    ship->SetVelY(c.start);
    float x = ship->GetX();
    float y = ship->GetY();
    float velocity = c.start;
    for (float expected : c.after) {
      Step();
      // The ship moves by the velocity it had before this tick's friction.
      x += velocity;
      y += velocity;
      velocity = expected;
      EXPECT_NEAR(ship->GetVelX(), expected, 1e-5);
      EXPECT_NEAR(ship->GetVelY(), expected, 1e-5);
      EXPECT_NEAR(ship->GetX(), x, 1e-3);
      EXPECT_NEAR(ship->GetY(), y, 1e-3);
    }
  }
}

// ---- Edges of the world ----

TEST_F(ShipTest, EdgesSendTheShipToTheOppositeEdgeOfItsField) {
  struct Case {
    int state;
    float x, y, velX;
    float expectedX, expectedY;
  };
  const Case cases[] = {
      // The ordinary 5000 by 5000 field; the bound itself is inside.
      {kStateArcade, 5000.0f, 100.0f, 0.0f, 5000.0f, 100.0f},
      {kStateArcade, 5000.5f, 100.0f, 0.0f, 0.0f, 100.0f},
      {kStateArcade, -0.1f, 100.0f, 0.0f, 5000.0f, 100.0f},
      {kStateArcade, 100.0f, 5000.5f, 0.0f, 100.0f, 0.0f},
      {kStateArcade, 100.0f, -0.1f, 0.0f, 100.0f, 5000.0f},
      {kStateMission2, 4999.0f, 100.0f, 2.5f, 0.0f, 100.0f},  // the overshoot is not carried
      // The escape mission: 30000 by 1250, with no left edge at all.
      {kStateEscape, -100.0f, 300.0f, 0.0f, -100.0f, 300.0f},
      {kStateEscape, 6000.0f, 300.0f, 0.0f, 6000.0f, 300.0f},
      {kStateEscape, 30000.0f, 300.0f, 0.0f, 30000.0f, 300.0f},
      {kStateEscape, 30000.5f, 300.0f, 0.0f, 0.0f, 300.0f},
      {kStateEscape, 100.0f, 1250.0f, 0.0f, 100.0f, 1250.0f},
      {kStateEscape, 100.0f, 1250.5f, 0.0f, 100.0f, 0.0f},
      {kStateEscape, 100.0f, -0.5f, 0.0f, 100.0f, 1250.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " at (" << c.x << ", " << c.y << ")");
    Start(c.state);
    ship->SetX(c.x);
    ship->SetY(c.y);
    ship->SetVelX(c.velX);
    Step();
    EXPECT_FLOAT_EQ(ship->GetX(), c.expectedX);
    EXPECT_FLOAT_EQ(ship->GetY(), c.expectedY);
  }
}

// ---- Weapons and firing ----

TEST_F(ShipTest, KeyTwoWinsWhenBothGunKeysAreHeld) {
  struct Case {
    int before;
    bool key1, key2;
    int after;
  };
  const Case cases[] = {
      {kFreezeGun, false, false, kFreezeGun}, {kPlasmaGun, false, false, kPlasmaGun},
      {kPlasmaGun, true, false, kFreezeGun},  {kFreezeGun, false, true, kPlasmaGun},
      {kFreezeGun, true, true, kPlasmaGun},   {kPlasmaGun, true, true, kPlasmaGun},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "keys " << c.key1 << c.key2 << " from " << c.before);
    Start(kStateArcade);
    SelectWeapon(c.before);
    input->SetKey1(c.key1);
    input->SetKey2(c.key2);
    Step();
    EXPECT_EQ(ship->GetWeapon(), c.after);
  }
}

TEST_F(ShipTest, AButtonHeldFromTheFirstTickFiresToEachGunsRhythm) {
  struct Case {
    int weapon;
    int firstTick;
    int interval;
  };
  const Case cases[] = {{kFreezeGun, 31, 30}, {kPlasmaGun, 11, 5}};
  constexpr int kTicks = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "weapon " << c.weapon);
    Start(kStateArcade);
    input->SetMousePosition(400, 240);
    input->SetMouseButton(true);
    input->SetKey2(c.weapon == kPlasmaGun);
    std::vector<int> fired;
    for (int tick = 1; tick <= kTicks; ++tick) {
      Step();
      for (int n = ShotsJustLaunched(); n > 0; --n) fired.push_back(tick);
    }
    std::vector<int> expected;
    for (int tick = c.firstTick; tick <= kTicks; tick += c.interval) expected.push_back(tick);
    EXPECT_EQ(fired, expected);
  }
}

TEST_F(ShipTest, BothCoolDownsRunDownWhicheverGunIsSelected) {
  input->SetMousePosition(400, 240);
  input->SetMouseButton(true);
  for (int tick = 1; tick <= 14; ++tick) {
    Step();
    ASSERT_EQ(ShotsJustLaunched(), 0) << "tick " << tick;
  }
  // The plasma gun's count of 10 ran out while the freeze gun was selected: it fires at once.
  input->SetKey2(true);
  Step();
  EXPECT_EQ(ShotsJustLaunched(), 1);
  input->SetKey2(false);

  // And the freeze gun's count went on while the plasma gun was selected: tick 31 as before.
  input->SetKey1(true);
  for (int tick = 16; tick <= 30; ++tick) {
    Step();
    ASSERT_EQ(ShotsJustLaunched(), 0) << "tick " << tick;
  }
  Step();
  EXPECT_EQ(ShotsJustLaunched(), 1);
}

TEST_F(ShipTest, AFullPoolLaunchesNothingButStillSoundsAndRestartsTheCoolDown) {
  ASSERT_NE(g_laserSound, nullptr);
  SelectWeapon(kPlasmaGun);
  for (int tick = 2; tick <= 10; ++tick) Step();
  ASSERT_EQ(ship->GetPlasmaCooldown(), 0);
  input->SetMousePosition(400, 240);
  for (int i = 0; i < CPlayer::kShotCount; ++i) ship->Fire();
  ASSERT_EQ(ShotsInFlight(), CPlayer::kShotCount);

  CSoundProbe probe;
  probe.Arm();
  input->SetMouseButton(true);
  Step();
  EXPECT_EQ(ShotsInFlight(), CPlayer::kShotCount);
  EXPECT_EQ(ShotsJustLaunched(), 0);
  EXPECT_EQ(ship->GetPlasmaCooldown(), CPlayer::kPlasmaCooldown - 1);
  EXPECT_EQ(SoundFileOf(probe.Started(kChannelShots)), "laser.wav");
}

TEST_F(ShipTest, FireLaunchesTheFirstIdleShotFromTheShipsTruncatedPosition) {
  struct Case {
    float shipX, shipY;
    float shotX, shotY;
  };
  const Case cases[] = {
      {100.7f, 200.9f, 100.0f, 200.0f},
      {-100.7f, 0.2f, -100.0f, 0.0f},  // toward zero, as in the escape field's far left
  };
  int index = 0;
  for (const Case& c : cases) {
    ship->SetX(c.shipX);
    ship->SetY(c.shipY);
    ship->Fire();
    const CShot* shot = ship->GetShot(index++);
    ASSERT_TRUE(shot->IsAlive());
    EXPECT_FLOAT_EQ(shot->GetX(), c.shotX);
    EXPECT_FLOAT_EQ(shot->GetY(), c.shotY);
  }
  EXPECT_EQ(ShotsInFlight(), 2);
}

// ---- Shot-hit result ----

TEST_F(ShipTest, WithoutAShotInFlightNoEnemyIsHit) {
  const Point result = Step();
  EXPECT_EQ(result.x, kNoEnemyHit);
  EXPECT_EQ(result.y, 0);
}

TEST_F(ShipTest, TheHitOfTheLatestShotInPoolOrderIsReturned) {
  // Shot 0 waits on enemy 6, shot 1 on enemy 2, shot 2 on nothing.
  const float launches[][2] = {{1000.0f, 1000.0f}, {2000.0f, 1000.0f}, {3000.0f, 1000.0f}};
  for (const auto& at : launches) {
    ship->SetX(at[0]);
    ship->SetY(at[1]);
    ship->Fire();
  }
  ship->SetX(4000.0f);
  Sight(6, 1000, 1000);
  Sight(2, 2000, 1000);

  const Point result = Step();
  EXPECT_EQ(result.x, 2);
  EXPECT_EQ(result.y, 100);
  EXPECT_FALSE(ship->GetShot(0)->IsAlive());
  EXPECT_FALSE(ship->GetShot(1)->IsAlive());
  EXPECT_TRUE(ship->GetShot(2)->IsAlive());

  // The next tick starts again from no hit.
  EXPECT_EQ(Step().x, kNoEnemyHit);
}

// ---- Health ----

TEST_F(ShipTest, DamageTakesHealthOnlyWhileSomeIsLeft) {
  struct Case {
    std::vector<int> damages;
    std::vector<int> healthAfter;
  };
  const Case cases[] = {
      {{30, 30, 30, 30, 30}, {70, 40, 10, -20, -20}},  // an asteroid's touch every tick
      {{100, 20}, {0, 0}},                             // a black hole, then an enemy
      {{50, 49, 20}, {50, 1, -19}},
  };
  for (const Case& c : cases) {
    Start(kStateArcade);
    for (size_t i = 0; i < c.damages.size(); ++i) {
      ship->Damage(c.damages[i]);
      EXPECT_EQ(ship->GetHealth(), c.healthAfter[i]) << "after damage " << i;
    }
  }
}

// ---- Drawing ----

// The window is painted this colour before each drawing, so that what a picture leaves out by its
// colour key shows: on black, a picture drawn without its key would look the same.
constexpr std::uint32_t kBackground = 0x30405A;

void PaintBackground() { SDL_FillRect(CDraw::Instance()->GetScreen(), nullptr, kBackground); }

// The ship's own display: the ship at the window's middle while it flies, black left out, the
// health figure at (200, 50) in the large font, green from 50 up and red below and never below
// 0 (the health itself may fall further, as a black hole's 100 at 10 leaves -90), and the weapon
// line at (100, 20).
TEST_F(ShipTest, DrawShowsTheShipTheHealthFigureAndTheWeaponLine) {
  Picture shipPicture("player.png", true);
  ASSERT_NE(shipPicture.Get(), nullptr);
  TextPainter text;
  ASSERT_TRUE(text.Ready());

  struct Case {
    int damage;
    int lastBlow;  // dealt after the damage; 0 for none
    int weapon;
    bool shipShown;
    const char* figure;
    std::uint32_t colour;
    const char* weaponLine;
  };
  const Case cases[] = {
      {0, 0, kFreezeGun, true, "100", frame_check::kGreen, "Using: Freeze Gun"},
      {50, 0, kPlasmaGun, true, "50", frame_check::kGreen, "Using: Plasma Gun"},
      {51, 0, kFreezeGun, true, "49", frame_check::kRed, "Using: Freeze Gun"},
      {100, 0, kPlasmaGun, false, "0", frame_check::kRed, "Using: Plasma Gun"},
      {130, 0, kFreezeGun, false, "0", frame_check::kRed, "Using: Freeze Gun"},
      {90, 100, kPlasmaGun, false, "0", frame_check::kRed, "Using: Plasma Gun"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.damage << " then " << c.lastBlow);
    Start(kStateArcade);
    SelectWeapon(c.weapon);
    ship->Damage(c.damage);
    ship->Damage(c.lastBlow);

    PaintBackground();
    if (c.shipShown) SdlBlit(shipPicture.Get(), 304, 224);
    text.Large(c.figure, 200, 50, c.colour);
    text.Small(c.weaponLine, 100, 20);
    const Frame expected = Frame::Capture();

    PaintBackground();
    ship->Draw();
    EXPECT_EQ(Frame::Capture().Differences(expected), 0);
  }
}

// A shot in flight is drawn with the picture of the gun selected now, not the one it left with, at
// its place relative to the ship, black left out.
TEST_F(ShipTest, ShotsAreDrawnWithTheSelectedGunsPicture) {
  Picture freezePicture("ice.png", true);
  Picture plasmaPicture("bullet.png", true);
  ASSERT_NE(freezePicture.Get(), nullptr);
  ASSERT_NE(plasmaPicture.Get(), nullptr);

  auto reference = [&](SDL_Surface* picture, int x) {
    PaintBackground();
    SdlBlit(picture, x, 224);
    return Frame::Capture();
  };
  auto drawn = [&] {
    PaintBackground();
    ship->Draw();
    return Frame::Capture();
  };

  struct Case {
    float shipX;
    int windowX;  // 1100 - ship x + 304, cut toward zero
  };
  const Case cases[] = {{1000.0f, 404}, {1000.5f, 403}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.windowX);
    Start(kStateArcade);
    input->SetMousePosition(400, 240);  // straight right, 25 a tick
    SelectWeapon(kPlasmaGun);
    ship->SetX(1100.0f);
    ship->Fire();
    ship->SetX(c.shipX);

    const Frame plasma = reference(plasmaPicture.Get(), c.windowX);
    const Rect area = plasmaPicture.At(c.windowX, 224);
    ASSERT_GT(plasma.Differences(reference(freezePicture.Get(), c.windowX), area), 0)
        << "the two pictures look alike";
    EXPECT_EQ(drawn().Differences(plasma, area), 0);

    // Selecting takes a tick, in which the shot flies one step on.
    SelectWeapon(kFreezeGun);
    const Frame freeze = reference(freezePicture.Get(), c.windowX + 25);
    EXPECT_EQ(drawn().Differences(freeze, freezePicture.At(c.windowX + 25, 224)), 0);
  }
}

}  // namespace
