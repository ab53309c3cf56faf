/*
 * Turns a per-start-state generator into a stream of inputs: each tick Play draws a row of
 * one-in-n chances in a fixed order and sends the inputs whose chance hits, and every kVisitEvery
 * ticks Visit moves the ship. The order of the draws is the script itself, so adding or moving any
 * call to Below changes every later input.
 */
#include "tests/support/scripted_pilot.h"

#include "bodies/enemy.h"
#include "bodies/outpost.h"
#include "bodies/player.h"
#include "level/level.h"
#include "render/draw.h"
#include "rules/cast.h"
#include "rules/field.h"
#include "rules/score.h"
#include "tests/support/game_harness.h"

namespace {
constexpr SDLKey kSteeringKeys[] = {SDLK_w, SDLK_a, SDLK_s, SDLK_d};
constexpr std::uint32_t kSeed = 0x5EED0000u;
// Every so many ticks the ship is set down next to something worth meeting.
constexpr int kVisitEvery = 250;
// The places visited in turn: the five targets, the escape's exit, an enemy.
constexpr int kPlacesToVisit = kTargetCount + 2;
}  // namespace

CScriptedPilot::CScriptedPilot(int startState)
    : m_random(kSeed + static_cast<std::uint32_t>(startState)),
      m_pointerX(kFrameWidth / 2),
      m_pointerY(kFrameHeight / 2) {}

int CScriptedPilot::Below(int n) {
  // The low bits of an LCG repeat with short periods, so the lowest eight are dropped before the
  // remainder is taken.
  m_random = m_random * 1664525u + 1013904223u;
  return static_cast<int>((m_random >> 8) % static_cast<std::uint32_t>(n));
}

void CScriptedPilot::Play(CGameHarness& game, int tick) {
  if (OneIn(12)) game.Key(kSteeringKeys[Below(4)], OneIn(2));
  if (OneIn(90)) {
    const SDLKey gun = OneIn(2) ? SDLK_1 : SDLK_2;
    game.Key(gun, true);
    m_gunHeld = gun;
  } else if (m_gunHeld != SDLK_UNKNOWN && OneIn(5)) {
    game.Key(m_gunHeld, false);
    m_gunHeld = SDLK_UNKNOWN;
  }
  if (OneIn(9)) {
    // Below(kFrameWidth + 1) gives 0 to kFrameWidth, so the pointer can also stand on the
    // coordinate one past the last pixel.
    m_pointerX = Below(kFrameWidth + 1);
    m_pointerY = Below(kFrameHeight + 1);
    game.MovePointer(m_pointerX, m_pointerY);
  }
  // The first argument is true two times in three.
  if (OneIn(25)) game.Button(!OneIn(3), m_pointerX, m_pointerY);
  if (OneIn(70)) game.Key(SDLK_SPACE, true);
  if (OneIn(6)) game.Key(SDLK_SPACE, false);
  // tick 250 is visit 1, the second target; tick 1750 is visit 7, and 7 % kPlacesToVisit brings
  // the turn back to the first target.
  if (tick % kVisitEvery == 0) Visit(game, tick / kVisitEvery);
}

void CScriptedPilot::Visit(CGameHarness& game, int visit) {
  float x = 0.0f, y = 0.0f;
  const int pick = visit % kPlacesToVisit;
  if (pick < kTargetCount) {
    x = game.Target(pick).GetX() - 40.0f;
    y = game.Target(pick).GetY() + 60.0f;
  } else if (pick == kTargetCount) {
    x = 4950.0f;  // short of the escape's exit
    y = 200.0f;
  } else {
    const CEnemy& enemy = game.Enemy(visit % kEnemyCount);
    x = enemy.GetX() + 150.0f;
    y = enemy.GetY() - 120.0f;
  }
  game.Player().SetX(x);
  game.Player().SetY(y);
}
