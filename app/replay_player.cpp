/*
 * Plays a recording back in place of the player's input. Open reads and checks the header, then
 * reads ahead to the first tick. Before each tick, BeforeTick writes that tick's recorded levels
 * into CInput. After each tick, AfterTick counts the tick and reads on, comparing every checkpoint
 * it passes with the engine's world digest. Watch must give the engine before ticks are played,
 * because the checkpoints read its digest. Report compares the recorded end with how the engine
 * stands.
 */
#include "app/replay_player.h"

#include <cstdio>

#include "app/engine.h"
#include "app/run_outcome.h"
#include "controls/input.h"
#include "rules/score.h"
#include "rules/state_rules.h"

bool CReplayPlayer::Open(const char* path, int startState) {
  m_path = path;
  // Decides whether Report's line includes the score.
  m_showsScore = RulesOf(startState).showsScore;
  // The status is kept: a file that is cut short still plays, and Report names the cut.
  m_status = m_reader.Open(path);
  if (m_status == replay::CReplayReader::Status::kUnreadable) {
    std::printf("Cannot play the replay \"%s\": %s.\n", path, m_reader.Problem());
    return false;
  }
  const int recordedState = m_reader.GetHeader().startState;
  if (recordedState != startState) {
    std::printf("Cannot play the replay \"%s\": another program recorded it (it starts in game "
                "state %d, this one in %d).\n",
                path, recordedState, startState);
    return false;
  }
  // Reads ahead so that the first BeforeTick has input. A file with no ticks leaves m_hasNext
  // false, and Done is true at once.
  Advance();
  return true;
}

void CReplayPlayer::BeforeTick(CInput& input) {
  // Whatever the player holds, the recording steers: the pad is let go and the keys take the
  // recorded levels. After the last tick every level is let go.
  const replay::TickInput tick = m_hasNext ? m_next : replay::TickInput();
  // The pad is reset every tick, so a held stick cannot add to the recorded keys.
  input.SetPadLevels(CInput::PadLevels());
  input.SetUp(tick.Holds(replay::TickInput::kUp));
  input.SetLeft(tick.Holds(replay::TickInput::kLeft));
  input.SetDown(tick.Holds(replay::TickInput::kDown));
  input.SetRight(tick.Holds(replay::TickInput::kRight));
  input.SetMouseButton(tick.Holds(replay::TickInput::kFire));
  input.SetKey1(tick.Holds(replay::TickInput::kFreezeGun));
  input.SetKey2(tick.Holds(replay::TickInput::kPlasmaGun));
  input.SetSpace(tick.Holds(replay::TickInput::kSpace));
  // After the last tick the pointer stays where it was.
  if (m_hasNext) input.SetMousePosition(tick.pointerX, tick.pointerY);
}

void CReplayPlayer::AfterTick() {
  if (!m_hasNext) return;
  // Counted before reading on, so a checkpoint met next is credited to the tick just played.
  ++m_played;
  Advance();
}

void CReplayPlayer::Advance() {
  m_hasNext = false;
  std::uint32_t checkpoint = 0;
  for (;;) {
    switch (m_reader.Next(&m_next, &checkpoint)) {
      case replay::CReplayReader::Step::kTick:
        m_hasNext = true;
        return;
      case replay::CReplayReader::Step::kCheckpoint:
        if (m_divergedAt == 0 &&
            checkpoint != static_cast<std::uint32_t>(m_engine->WorldDigest())) {
          // Only the first divergence is kept.
          m_divergedAt = m_played;
        }
        break;
      case replay::CReplayReader::Step::kDone:
        return;
    }
  }
}

const char* CReplayPlayer::OutcomeWords() const {
  return replay::OutcomeName(OutcomeOf(*m_engine));
}

int CReplayPlayer::Report() const {
  const replay::Outcome outcome = OutcomeOf(*m_engine);
  char result[64];
  if (m_showsScore) {
    std::snprintf(result, sizeof result, "score %d, %s", g_score, replay::OutcomeName(outcome));
  } else {
    std::snprintf(result, sizeof result, "%s", replay::OutcomeName(outcome));
  }
  // A divergence at a checkpoint outranks the status and the end.
  if (m_divergedAt != 0) {
    std::printf("Replay \"%s\": %u ticks, %s; the world left the recording by tick %u.\n", m_path,
                m_played, result, m_divergedAt);
    return kDiverged;
  }
  // A cut file with no divergence counts as ended as recorded, because nothing it holds was
  // contradicted.
  if (m_status == replay::CReplayReader::Status::kCutShort) {
    std::printf("Replay \"%s\": %u ticks, %s; the file is cut short after tick %u (byte %ld) and "
                "holds no end, the world kept to it so far.\n",
                m_path, m_played, result, m_reader.Ticks(), m_reader.CutAt());
    return kEndedAsRecorded;
  }
  const replay::End& end = m_reader.GetEnd();
  // All four must match: the outcome, the score, the world digest and the tick count.
  const bool same = end.outcome == outcome && end.score == g_score &&
                    end.worldDigest == m_engine->WorldDigest() && end.ticks == m_played;
  if (!same) {
    std::printf("Replay \"%s\": %u ticks, %s; the world left the recording by tick %u, its end "
                "(recorded: %s, score %d).\n",
                m_path, m_played, result, m_played, replay::OutcomeName(end.outcome), end.score);
    return kDiverged;
  }
  std::printf("Replay \"%s\": %u ticks, %s; the world ended as recorded.\n", m_path, m_played,
              result);
  return kEndedAsRecorded;
}
