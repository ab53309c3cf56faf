#pragma once

#include <cstdint>

#include "bodies/enemy_sighting.h"
#include "rules/cast.h"
#include "rules/point.h"

class CAsteroid;
class CDraw;
class CEnemy;
class CGameState;
class CInput;
class COutpost;
class CPicture;
class CPlayer;
class CStarfield;

// The play field: every entity of a mission, the radar and the mission overlays, and the few
// counters and flags of the mission rules. One level serves every mission; which one is played
// follows from the game state alone. Every entity is made once, in Init, so nothing is allocated
// during play.
class CLevel {
 public:
  // Room in the entity tables; the first kAsteroidCount and kEnemyCount entries are used.
  static constexpr int kAsteroidSlots = 100;
  static constexpr int kEnemySlots = 20;

  virtual ~CLevel();

  // Makes the stars, asteroids, enemies and targets (their random values are drawn in that order,
  // so every start lays out the same field), loads the pictures and fonts, and sets the ship up.
  // Returns false, after the font library has said why, when that library cannot start: the
  // game cannot go on without it.
  bool Init();
  // One tick of the world and the current mission's rule.
  void Update();
  // One frame of the field, the radar, the mission texts and the overlays.
  void Draw();
  // The frame of a paused game: the same frame with the counters that frames advance held, so
  // that drawn again and again it leaves the world as it is, darkened, under a panel that reads
  // "PAUSED", the mission's goal and how to win it, the keys and the pad, and how to go on.
  void DrawPaused();
  // Once the mission is complete or lost, the world stands still until the program ends.
  bool StandsStill() const { return m_missionComplete || m_gameOver; }
  // Lets asteroids, the ship and enemies bounce off one another; contacts with the ship cost
  // health.
  void ResolveCollisions();
  // The ship is lost and the world stands still.
  bool IsGameOver() const { return m_gameOver; }
  // The mission's goal is reached and the world stands still.
  bool IsMissionComplete() const { return m_missionComplete; }
  // A digest of everything a tick moves or counts (the game state, the score, every body, the
  // mission's counters), so two runs that went the same way give the same number. What only
  // frames advance (the escape arrow's blink) is left out: a run checked without drawing gives
  // the same number as the run that was watched.
  std::uint64_t WorldDigest() const;

 private:
  // The tests arrange and look at the world inside the level through their harness.
  friend class CGameHarness;

  void ApplyMissionRule();
  void RunBombFinder();
  void DrawMissionLayer();
  void DrawArrow();
  void PlotRadarDot(float worldX, float worldY, unsigned colour);
  void ReleaseEntities();

  CStarfield* m_starfield = nullptr;
  const CPicture* m_completePicture = nullptr;  // "gameover2.png": the mission is complete
  const CPicture* m_escapePicture = nullptr;    // "escape.png": the exit, black is transparent
  const CPicture* m_arrowPicture = nullptr;     // "arrow.png": the blinking hint towards the exit
  CDraw* m_draw = nullptr;
  const CPicture* m_radarPicture = nullptr;  // "radar.png"
  CPlayer* m_player = nullptr;
  CInput* m_input = nullptr;
  CAsteroid* m_asteroids[kAsteroidSlots] = {};
  // The four outposts of Mission 1, then the bomb of Mission 2.
  COutpost* m_targets[kTargetCount] = {};
  CGameState* m_gameState = nullptr;
  CEnemy* m_enemies[kEnemySlots] = {};
  // Once either flag is set the world stands still until the program ends.
  bool m_missionComplete = false;
  int m_beepTimer = 0;   // ticks until the bomb finder's next beep
  int m_arrowBlink = 0;  // frames, 0 to 120, of the escape arrow's blink
  bool m_framesCount = true;  // false while DrawPaused draws
  bool m_gameOver = false;
  // Where the enemies reported themselves in this tick, and whether they are alive, for the
  // ship's shots.
  EnemySighting m_enemySightings[kEnemyCount] = {};
  int m_targetsDown = 0;  // mission targets found destroyed in this tick
};
