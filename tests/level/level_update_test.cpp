#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sounds.h"
#include "bodies/shot.h"
#include "tests/support/level_fixture.h"
#include "tests/support/sound_probe.h"

namespace {

// ---- Steering ----

// The held keys step the velocity one after the other: w, s, a, d. A pair cancels unless the
// first step carries the component to 10 or beyond, after which the ship ignores the second.
// The ship then moves by the steered velocity, and friction takes 0.4 off it.
TEST_F(LevelTest, HeldKeysSteerTheShipOneAfterTheOther) {
  struct Case {
    std::string keys;
    float velX, velY;      // before the tick
    float movedX, movedY;  // in the tick
    float afterX, afterY;  // velocity after the tick
  };
  const Case cases[] = {
      {"ad", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      {"ws", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      {"d", 0.0f, 0.0f, 1.0f, 0.0f, 0.6f, 0.0f},
      {"a", 0.0f, 0.0f, -1.0f, 0.0f, -0.6f, 0.0f},
      {"w", 0.0f, 0.0f, 0.0f, -1.0f, 0.0f, -0.6f},
      {"s", 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.6f},
      {"d", 9.5f, 0.0f, 10.5f, 0.0f, 10.1f, 0.0f},
      {"ad", -9.5f, 0.0f, -10.5f, 0.0f, -10.1f, 0.0f},  // a first: d is then ignored
      {"ad", 9.5f, 0.0f, 9.5f, 0.0f, 9.1f, 0.0f},
      {"ws", 0.0f, -9.5f, 0.0f, -10.5f, 0.0f, -10.1f},  // w first: s is then ignored
      {"ws", 0.0f, 9.5f, 0.0f, 9.5f, 0.0f, 9.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "keys " << c.keys << " from (" << c.velX << ", " << c.velY << ")");
    Start(kStateMission2);
    PlaceShip(1000.0f, 1000.0f, c.velX, c.velY);
    for (char key : c.keys) Game().Key(static_cast<SDLKey>(key), true);
    Game().Tick();
    EXPECT_NEAR(Ship().GetX(), 1000.0f + c.movedX, 1e-3);
    EXPECT_NEAR(Ship().GetY(), 1000.0f + c.movedY, 1e-3);
    EXPECT_NEAR(Ship().GetVelX(), c.afterX, 1e-5);
    EXPECT_NEAR(Ship().GetVelY(), c.afterY, 1e-5);
  }
}

// ---- Hits on enemies ----

// The level acts on the enemy the ship's shots report, by the gun selected: the freeze gun
// freezes it for 200 ticks, the plasma gun takes 50 of its health. Index 0 is an enemy like any
// other; only a tick without a hit leaves every enemy alone.
TEST_F(LevelTest, TheReportedEnemyIsFrozenOrDamagedByTheSelectedGun) {
  struct Case {
    int weapon;
    int enemy;  // -1: no shot in flight
  };
  const Case cases[] = {
      {kFreezeGun, 0}, {kPlasmaGun, 0}, {kFreezeGun, 9}, {kPlasmaGun, 9}, {kPlasmaGun, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "weapon " << c.weapon << ", enemy " << c.enemy);
    Start(kStateMission2);
    if (c.weapon == kPlasmaGun) Game().Key(SDLK_2, true);
    if (c.enemy >= 0) {
      // A shot left from where its hit point (1600, 1000) lies inside the enemy's box; the ship
      // is back out of the enemy's hunting range before the tick.
      PlaceEnemy(c.enemy, 1590.0f, 990.0f);
      PlaceShip(1584.0f, 984.0f);
      Ship().Fire();
      PlaceShip(1000.0f, 1000.0f);
    }
    Game().Tick();
    for (int i = 0; i < kEnemyCount; ++i) {
      const bool struck = i == c.enemy;
      EXPECT_EQ(Enemy(i).GetHealth(), struck && c.weapon == kPlasmaGun ? 50 : 100) << "enemy " << i;
      EXPECT_EQ(Enemy(i).GetFrozenTicks(), struck && c.weapon == kFreezeGun ? 200 : 0)
          << "enemy " << i;
    }
    if (c.enemy >= 0) {
      EXPECT_FALSE(Ship().GetShot(0)->IsAlive());
    }
  }
}

// In the missions a destroyed enemy stays dead where it fell; the ship's shots fly through that
// spot and score nothing there.
TEST_F(LevelTest, ShotsPassThroughAnEnemyDestroyedForGood) {
  for (int state : {kStateMission1, kStateMission2}) {
    SCOPED_TRACE(testing::Message() << "state " << state);
    Start(state);
    Game().Key(SDLK_2, true);
    PlaceEnemy(4, 1590.0f, 990.0f);
    Enemy(4).Damage(CEnemy::kFullHealth);
    ASSERT_FALSE(Enemy(4).IsAlive());
    const int score = g_score;
    PlaceShip(1584.0f, 984.0f);
    Ship().Fire();
    PlaceShip(1000.0f, 1000.0f);
    Game().Tick(3);
    EXPECT_TRUE(Ship().GetShot(0)->IsAlive()) << "the shot flies on";
    EXPECT_EQ(g_score, score);
  }
}

// ---- Game over and the frozen world ----

// The tick that finds the ship's health at 0 sets the game over and still resolves its collisions
// and applies its mission rule; the ticks after it change nothing.
TEST_F(LevelTest, TheTickThatSeesTheShipLostStillFinishes) {
  Start(kStateMission2);
  PlaceShip(1000.0f, 1000.0f);
  Ship().Damage(100);
  // In contact: the ship's position taken 16 left and 24 up lies 50 from the asteroid's.
  PlaceAsteroid(0, 1000.0f - 16.0f - 50.0f, 1000.0f - 24.0f);

  Game().Tick();
  EXPECT_TRUE(GameOver());
  EXPECT_EQ(Asteroid(0).GetHealth(), 147);  // the collision ran
  EXPECT_EQ(BeepTimer(), 30);    // and so did the bomb finder
  EXPECT_EQ(Ship().GetHealth(), 0);

  Game().Tick(3);
  EXPECT_EQ(Asteroid(0).GetHealth(), 147);
  EXPECT_EQ(BeepTimer(), 30);
}

// Once the game is over or the mission complete, a tick only keeps the music playing: no body,
// star or shot moves, the keys do nothing and the mission rule stands still.
TEST_F(LevelTest, AfterGameOverOrMissionCompleteNothingMoves) {
  enum How { kShipLost, kBombFound, kOutpostsDown };
  const struct {
    How how;
    int state;
    const char* name;
  } cases[] = {{kShipLost, kStateMission2, "game over"},
               {kBombFound, kStateMission2, "bomb found"},
               {kOutpostsDown, kStateMission1, "outposts down"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.state);
    // Far from every outpost and from the bomb, so the shot below meets nothing.
    PlaceShip(4900.0f, 100.0f, 1.0f, 1.0f);
    PlaceAsteroid(1, ParkedAsteroidX(1), kParkedAsteroidY, 2.0f, 0.0f);
    PlaceEnemy(1, ParkedEnemyX(1), kParkedEnemyY, 0.0f, 2.0f);
    Ship().Fire();
    if (c.how == kShipLost) Ship().Damage(100);
    if (c.how == kBombFound) WearDown(kBombIndex);
    if (c.how == kOutpostsDown) {
      for (int i = 0; i < kOutpostCount; ++i) WearDown(i);
    }
    Game().Tick();
    ASSERT_TRUE(c.how == kShipLost ? GameOver() : MissionComplete());

    const CStarfield::Star star = Stars().GetStar(0);
    const float asteroidX = Asteroid(1).GetX();
    const float enemyY = Enemy(1).GetY();
    const float shipX = Ship().GetX();
    const float shotY = Ship().GetShot(0)->GetY();
    const int beepTimer = BeepTimer();
    const int targetsDown = TargetsDown();
    ASSERT_TRUE(Ship().GetShot(0)->IsAlive());

    Game().Key(SDLK_d, true);
    Mix_HaltChannel(kChannelMusic);
    Game().Tick(3);
    EXPECT_EQ(Stars().GetStar(0).x, star.x);
    EXPECT_EQ(Stars().GetStar(0).y, star.y);
    EXPECT_EQ(Asteroid(1).GetX(), asteroidX);
    EXPECT_EQ(Enemy(1).GetY(), enemyY);
    EXPECT_EQ(Ship().GetX(), shipX);
    EXPECT_FLOAT_EQ(Ship().GetVelX(), 0.6f);
    EXPECT_EQ(Ship().GetShot(0)->GetY(), shotY);
    EXPECT_EQ(BeepTimer(), beepTimer);
    EXPECT_EQ(TargetsDown(), targetsDown);
    EXPECT_NE(Mix_Playing(kChannelMusic), 0);
  }
}

// ---- Mission rules ----

// Mission 1 counts the destroyed outposts anew in every tick and is complete at four; Mission 2
// is complete with the bomb; no other state counts targets.
TEST_F(LevelTest, MissionsCountTheirOwnTargetsEveryTick) {
  struct Case {
    int state;
    int outpostsDown;
    bool bombDown;
    int counted;
    bool complete;
  };
  const Case cases[] = {
      {kStateMission1, 3, false, 3, false}, {kStateMission1, 4, false, 4, true},
      {kStateMission1, 0, true, 0, false},  {kStateMission2, 4, false, 0, false},
      {kStateMission2, 0, true, 1, true},   {kStateArcade, 4, true, 0, false},
      {kStateEscape, 4, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << ", " << c.outpostsDown << " outposts"
                                    << (c.bombDown ? " and the bomb" : ""));
    Start(c.state);
    PlaceShip(4900.0f, 100.0f);
    for (int i = 0; i < c.outpostsDown; ++i) WearDown(i);
    if (c.bombDown) WearDown(kBombIndex);
    Game().Tick();
    EXPECT_EQ(TargetsDown(), c.counted);
    EXPECT_EQ(MissionComplete(), c.complete);

    // Counted afresh, not added up; and the world goes on moving unless the mission is complete.
    PlaceAsteroid(1, ParkedAsteroidX(1), kParkedAsteroidY, 2.0f, 0.0f);
    Game().Tick();
    EXPECT_EQ(TargetsDown(), c.counted);
    EXPECT_EQ(Asteroid(1).GetX(), ParkedAsteroidX(1) + (c.complete ? 0.0f : 2.0f));
  }
}

// The bomb finder beeps in the first tick of Mission 2, on channel 0: the left or right sound by
// the side the bomb lies on (an equal x counts as right), high when it lies lower down (greater
// y), low otherwise. The distance does not matter. The files are told apart by their samples.
TEST_F(LevelTest, TheBombFinderBeepsFromTheBombsSide) {
  struct Case {
    float shipFromBombX, shipFromBombY;
    const char* beep;
    const char* name;
  };
  const Case cases[] = {
      {100.0f, -100.0f, "bomb_beep_highleft.wav", "left and lower"},
      {900.0f, -3000.0f, "bomb_beep_highleft.wav", "far left and lower"},
      {100.0f, 0.0f, "bomb_beep_low_left.wav", "left, level"},
      {100.0f, 100.0f, "bomb_beep_low_left.wav", "left and higher"},
      {0.0f, -100.0f, "bomb_beep_highright.wav", "straight below"},
      {-100.0f, -100.0f, "bomb_beep_highright.wav", "right and lower"},
      {0.0f, 0.0f, "bomb_beep_low.wav", "right where the ship is"},
      {-100.0f, 100.0f, "bomb_beep_low.wav", "right and higher"},
  };
  CSoundProbe probe;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(kStateMission2);
    const float bombX = Target(kBombIndex).GetX();
    const float bombY = Target(kBombIndex).GetY();
    PlaceShip(bombX + c.shipFromBombX, bombY + c.shipFromBombY);
    probe.Arm();
    Game().Tick();
    EXPECT_EQ(SoundFileOf(probe.Started(kChannelShots)), c.beep);
  }
}

TEST_F(LevelTest, TheBombFinderBeepsInTheFirstTickAndThenEvery31) {
  Start(kStateMission2);
  PlaceShip(1000.0f, 1000.0f);
  CSoundProbe probe;
  std::vector<int> beeps;
  for (int tick = 1; tick <= 70; ++tick) {
    probe.Arm();
    Game().Tick();
    if (probe.Started(kChannelShots)) beeps.push_back(tick);
  }
  EXPECT_EQ(beeps, (std::vector<int>{1, 32, 63}));
  EXPECT_EQ(BeepTimer(), 30 - 7);
}

// States 6 to 10 move on to 16 to 20 at a press of the space bar, once however long it is held;
// no other play state reacts to it.
TEST_F(LevelTest, TheSpaceBarMovesTheTaskStatesOnOnce) {
  struct Case {
    int state;
    int next;
  };
  const Case cases[] = {{6, 16},
                        {7, 17},
                        {8, 18},
                        {9, 19},
                        {10, 20},
                        {kStateMission1, kStateMission1},
                        {kStateMission2, kStateMission2},
                        {kStateArcade, kStateArcade}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state);
    Start(c.state);
    Game().Tick(2);
    EXPECT_EQ(Game().State(), c.state);
    Game().Key(SDLK_SPACE, true);
    Game().Tick();
    EXPECT_EQ(Game().State(), c.next);
    Game().Tick(3);
    EXPECT_EQ(Game().State(), c.next);
  }
}

// The escape mission switches the asteroids' wide field on in its first tick, for good, and ends
// when the ship's centre (its position + 16) lies strictly inside the exit square from
// (5100, 176), 128 on a side.
TEST_F(LevelTest, TheEscapeEndsStrictlyInsideTheExitSquare) {
  struct Case {
    float x, y;  // the ship's position; its centre is 16 further on each axis
    bool escapes;
  };
  const Case cases[] = {
      {5084.0f, 224.0f, false}, {5084.5f, 224.0f, true},  // left edge
      {5212.0f, 224.0f, false}, {5211.5f, 224.0f, true},  // right edge
      {5150.0f, 160.0f, false}, {5150.0f, 160.5f, true},  // top edge
      {5150.0f, 288.0f, false}, {5150.0f, 287.5f, true},  // bottom edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ship at (" << c.x << ", " << c.y << ")");
    Start(kStateEscape);
    PlaceShip(c.x, c.y);
    EXPECT_EQ(g_levelMode, 0);
    Game().Tick();
    EXPECT_EQ(g_levelMode, kEscapeLevelMode);
    EXPECT_EQ(Game().State(), c.escapes ? kStateEnding : kStateEscape);
  }

  // Leaving the escape mission does not switch the wide field off again.
  Start(kStateEscape);
  Game().Tick();
  CGameState::Instance()->SetState(kStateArcade);
  Game().Tick(2);
  EXPECT_EQ(g_levelMode, kEscapeLevelMode);
}

// The music starts on its own channel in the first tick, at a quarter of full volume for every
// channel, and starts again whenever it has stopped.
TEST_F(LevelTest, TheMusicKeepsPlayingOnItsChannel) {
  ASSERT_NE(g_musicSound, nullptr);
  Start(kStateMission2);
  Mix_Volume(-1, MIX_MAX_VOLUME);
  Game().Tick();
  EXPECT_NE(Mix_Playing(kChannelMusic), 0);
  EXPECT_EQ(Mix_GetChunk(kChannelMusic), g_musicSound);
  EXPECT_EQ(Mix_Volume(kChannelMusic, -1), 25);
  EXPECT_EQ(Mix_Volume(kChannelBoom, -1), 25);

  Mix_HaltChannel(kChannelMusic);
  Game().Tick();
  EXPECT_NE(Mix_Playing(kChannelMusic), 0);
}

// Without "music.wav" the effects are turned down all the same, never left at full volume.
TEST_F(LevelTest, WithoutMusicEveryChannelIsStillTurnedDown) {
  Mix_Chunk* const music = g_musicSound;
  g_musicSound = nullptr;
  Start(kStateMission2);
  Mix_Volume(-1, MIX_MAX_VOLUME);
  Game().Tick();
  g_musicSound = music;
  EXPECT_EQ(Mix_Playing(kChannelMusic), 0);
  for (int channel : {kChannelShots, kChannelWhoosh, kChannelBoom}) {
    EXPECT_EQ(Mix_Volume(channel, -1), 25) << "channel " << channel;
  }
}

}  // namespace
