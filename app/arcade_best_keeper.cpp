#include "app/arcade_best_keeper.h"

#include <cstdio>

#include "platform/best_score_file.h"
#include "rules/arcade_best.h"
#include "rules/score.h"
#include "rules/state_rules.h"

CArcadeBestKeeper::CArcadeBestKeeper() = default;

CArcadeBestKeeper::~CArcadeBestKeeper() = default;

void CArcadeBestKeeper::Start(int startState) {
  // The arcade is the one state that counts a score.
  if (!RulesOf(startState).showsScore) return;
#ifdef __EMSCRIPTEN__
  // A page's files live in memory and go with it: in a browser no best outlives the run, so none
  // is kept or shown.
#else
  m_file = std::make_unique<platform::CBestScoreFile>(platform::BestScorePath());
  g_arcadeBest.Keep(m_file->Load());
  m_runReplay = m_file->RunReplayPath();
#endif
}

void CArcadeBestKeeper::AfterFrame(bool gameOver) {
  if (gameOver) SaveIfGrew();
}

void CArcadeBestKeeper::Finish() {
  SaveIfGrew();
  if (m_runReplay.empty()) return;
  if (m_savedBest) {
    m_file->KeepReplay(m_runReplay, g_score);
  } else {
    std::remove(m_runReplay.c_str());
  }
}

void CArcadeBestKeeper::SaveIfGrew() {
  if (!m_file || !g_arcadeBest.NeedsSaving(g_score)) return;
  // Handed on once whatever the outcome: a folder that cannot be written is said once, not again
  // at every frame and at the end.
  g_arcadeBest.HandedOn(g_score);
  m_savedBest = m_file->Save(g_score) == g_score;
}
