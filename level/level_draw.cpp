// One frame of the play field: stars, radar, bodies, the ship, the mission's layer, overlays.
#include "level/level.h"

#include <cstdio>

#include "bodies/asteroid.h"
#include "bodies/enemy.h"
#include "bodies/outpost.h"
#include "bodies/player.h"
#include "bodies/starfield.h"
#include "render/draw.h"
#include "render/frame.h"
#include "render/view.h"
#include "rules/arcade_best.h"
#include "rules/cast.h"
#include "rules/gamestate.h"
#include "rules/score.h"
#include "rules/state_rules.h"

namespace {
// The radar frame's picture, and the 79 by 79 area from (280, 20) onto which the ordinary field
// maps at one radar pixel per 64 world pixels.
constexpr int kRadarPictureX = 272;
constexpr int kRadarPictureY = 10;
constexpr float kRadarLeft = 280.0f;
constexpr float kRadarTop = 20.0f;
constexpr float kWorldPixelsPerRadarPixel = 64.0f;

constexpr unsigned kShipDotColour = 0xFFFFFF;
constexpr unsigned kAsteroidDotColour = 0x808080;
constexpr unsigned kEnemyDotColour = 0xFF0000;
constexpr unsigned kOutpostDotColour = 0x00FFFF;

constexpr int kTitleX = 50, kTitleY = 430;
constexpr int kTaskX = 50, kTaskY = 450;
constexpr int kCounterX = 15, kCounterY = 15;
constexpr int kScoreX = 50, kScoreY = 50;
// The arcade's best stands one line of the small font under the score, 20 pixels as from the
// title down to the task line.
constexpr int kSmallLineStep = 20;
constexpr int kBestX = kScoreX, kBestY = kScoreY + kSmallLineStep;
constexpr const char* kNewBestNote = "New best score!";
constexpr int kCompleteX = 240, kCompleteY = 240;

// The pause screen: the still world darkened, and over it a dark panel that holds the mission's
// goal and how to win it, the keys and the pad, and how to go on, one line of the small font
// every kSmallLineStep pixels, the three parts kPanelGap apart under the heading.
constexpr const char* kPaused = "PAUSED";  // the heading, centred at the panel's top
constexpr const char* kControlLines[] = {
    "Keys: W A S D thrust (Z Q S D on a French keyboard), the",
    "mouse aims and any button fires, 1 and 2 choose the freeze",
    "or the plasma gun, M turns the music off and on, F11 or",
    "Alt+Enter shows the game full screen, Esc quits.",
    "Pad: the left stick or the D-pad thrusts, the right stick",
    "aims, A or the right trigger fires, the shoulders choose the",
    "gun, Back held for a second quits.",
};
constexpr int kControlLineCount = sizeof kControlLines / sizeof kControlLines[0];
constexpr int kPanelMargin = 12;  // pixels above the heading and below the last line
constexpr int kPanelGap = kSmallLineStep / 2;
// As tall as the heading, the longest mission's lines, the controls and the last line need, and
// standing in the middle of the frame.
constexpr int kPanelWidth = 600;
constexpr int kPanelHeight =
    2 * kPanelMargin + (2 + HowToWin::kMostLines + kControlLineCount) * kSmallLineStep +
    3 * kPanelGap;
constexpr int kPanelX = (kFrameWidth - kPanelWidth) / 2, kPanelY = (kFrameHeight - kPanelHeight) / 2;
constexpr int kPanelBorder = 2;  // pixels, round the panel's inside
constexpr unsigned kPanelColour = 0x0A0E1C;
constexpr unsigned kPanelBorderColour = 0x5A6E9C;
constexpr int kPanelTextX = kPanelX + 20;
constexpr int kPanelTextY = kPanelY + kPanelMargin;
constexpr const char* kGoOn = "Press P or Pause to go on (Start or Back on the pad).";

// The escape arrow shows for the frame counts 60 to 120 and hides for 0 to 59.
constexpr int kArrowShownFrom = 60;
constexpr int kArrowCycle = 121;
constexpr int kArrowX = 540, kArrowY = 224;
}  // namespace

void CLevel::PlotRadarDot(float worldX, float worldY, unsigned colour) {
  // A dot that falls outside the window (the escape field is wider than the radar) is dropped
  // by PutPixel.
  m_draw->PutPixel(static_cast<int>(worldX / kWorldPixelsPerRadarPixel + kRadarLeft),
                   static_cast<int>(worldY / kWorldPixelsPerRadarPixel + kRadarTop), colour);
}

void CLevel::Draw() {
  m_draw->Clear();
  m_starfield->Draw();
  m_draw->Blit(m_radarPicture, kRadarPictureX, kRadarPictureY);
  PlotRadarDot(m_player->GetX(), m_player->GetY(), kShipDotColour);

  for (int i = 0; i < kAsteroidCount; ++i) {
    CAsteroid* asteroid = m_asteroids[i];
    if (!asteroid->IsAlive()) continue;
    asteroid->Draw();
    PlotRadarDot(asteroid->GetX(), asteroid->GetY(), kAsteroidDotColour);
  }
  for (int i = 0; i < kEnemyCount; ++i) {
    CEnemy* enemy = m_enemies[i];
    if (!enemy->IsAlive()) continue;
    enemy->Draw();
    PlotRadarDot(enemy->GetX(), enemy->GetY(), kEnemyDotColour);
  }

  m_player->Draw();
  DrawMissionLayer();

  if (m_missionComplete) m_draw->Blit(m_completePicture, kCompleteX, kCompleteY);
  if (m_gameOver) m_draw->DrawGameOver(g_arcadeBest.IsNewBest(g_score) ? kNewBestNote : nullptr);
}

void CLevel::DrawPaused() {
  m_framesCount = false;
  Draw();
  m_framesCount = true;
  m_draw->ShadeFrame();
  m_draw->FillRect(kPanelX, kPanelY, kPanelWidth, kPanelHeight, kPanelBorderColour);
  m_draw->FillRect(kPanelX + kPanelBorder, kPanelY + kPanelBorder, kPanelWidth - 2 * kPanelBorder,
                   kPanelHeight - 2 * kPanelBorder, kPanelColour);

  int y = kPanelTextY;
  int width = 0, height = 0;
  if (m_draw->MeasureText(kPaused, &width, &height)) {
    m_draw->DrawText(kPaused, kPanelX + (kPanelWidth - width) / 2, y, 0, kTextPlain);
  }
  y += kSmallLineStep + kPanelGap;

  const StateRules& rules = RulesOf(m_gameState->GetState());
  if (rules.howToWin) {
    for (const char* line : rules.howToWin->lines) {
      if (!line) break;
      m_draw->DrawText(line, kPanelTextX, y, 0, kTextPlain);
      y += kSmallLineStep;
    }
  } else if (rules.task) {
    m_draw->DrawText(rules.task, kPanelTextX, y, 0, kTextPlain);
    y += kSmallLineStep;
  }
  y += kPanelGap;

  for (const char* line : kControlLines) {
    m_draw->DrawText(line, kPanelTextX, y, 0, kTextPlain);
    y += kSmallLineStep;
  }
  y += kPanelGap;
  m_draw->DrawText(kGoOn, kPanelTextX, y, 0, kTextPlain);
}

// The mission's targets under its texts, then what guides to its exit, then the score.
void CLevel::DrawMissionLayer() {
  const StateRules& rules = RulesOf(m_gameState->GetState());
  char number[12];
  if (rules.goal == MissionGoal::kDestroyOutposts) {
    for (int i = 0; i < kOutpostCount; ++i) {
      COutpost* outpost = m_targets[i];
      if (!outpost->IsAlive()) continue;
      outpost->Draw();
      PlotRadarDot(outpost->GetX(), outpost->GetY(), kOutpostDotColour);
    }
    std::snprintf(number, sizeof number, "%d", m_targetsDown);
    m_draw->DrawText(number, kCounterX, kCounterY, 0, kTextPlain);
  }
  // The bomb is hidden: it is drawn when in view but never gets a radar dot.
  if (rules.goal == MissionGoal::kDestroyBomb && m_targets[kBombIndex]->IsAlive()) {
    m_targets[kBombIndex]->Draw();
  }

  if (rules.title) m_draw->DrawText(rules.title, kTitleX, kTitleY, 0, kTextPlain);
  if (rules.task) m_draw->DrawText(rules.task, kTaskX, kTaskY, 0, kTextPlain);

  if (rules.exit) {
    DrawArrow();
    // The exit marker stands at the exit square's top-left corner.
    m_draw->Blit(m_escapePicture, ViewX(rules.exit->left, m_player->GetX()),
                 ViewY(rules.exit->top, m_player->GetY()));
  }
  if (rules.showsScore) {
    std::snprintf(number, sizeof number, "%d", g_score);
    m_draw->DrawText(number, kScoreX, kScoreY, 0, kTextPlain);
    if (g_arcadeBest.IsKept()) {
      char best[24];
      std::snprintf(best, sizeof best, "Best: %d", g_arcadeBest.Shown(g_score));
      m_draw->DrawText(best, kBestX, kBestY, 0, kTextPlain);
    }
  }
}

// Counts frames, not ticks: the arrow blinks at the pace the window is redrawn.
void CLevel::DrawArrow() {
  if (m_framesCount && m_arrowBlink == kArrowCycle) m_arrowBlink = 0;
  if (m_arrowBlink >= kArrowShownFrom) m_draw->Blit(m_arrowPicture, kArrowX, kArrowY);
  if (m_framesCount) ++m_arrowBlink;
}
