// The scripted game (tests/support/scripted_game.h) in every start state it is kept for, against
// the digests recorded in scripted_game_digests.txt: the world, the frames and the sounds must
// come out exactly as recorded. A change that is meant to alter what the game does or shows
// records the digests anew, with tools/scripted_game_report, and says why in its commit.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "rules/gamestate.h"
#include "tests/support/scripted_game.h"

namespace {
constexpr int kTicks = 3000;
constexpr int kWindow = 250;

// The recorded lines of one start state.
std::string RecordedReport(int startState) {
  std::ifstream file(VOIDFALL_SCRIPTED_GAME_DIGESTS);
  const std::string prefix = "state " + std::to_string(startState) + " ";
  std::string line, lines;
  while (std::getline(file, line)) {
    if (line.rfind(prefix, 0) == 0) lines += line + "\n";
  }
  return lines;
}

void ExpectPlaysAsRecorded(int startState) {
  const std::string recorded = RecordedReport(startState);
  ASSERT_FALSE(recorded.empty()) << "no digests recorded for state " << startState;
  // Compared line by line, so a failure names the first window of ticks that went its own way.
  std::istringstream expected(recorded);
  std::istringstream played(ScriptedGameReport(startState, kTicks, kWindow));
  std::string expectedLine, playedLine;
  while (std::getline(expected, expectedLine)) {
    std::getline(played, playedLine);
    ASSERT_EQ(playedLine, expectedLine);
  }
}

}  // namespace

// The title screen and the task chain lead on into the missions, so they are played too.
TEST(ScriptedGame, FromTheTitleScreen) { ExpectPlaysAsRecorded(kStateTitle); }
TEST(ScriptedGame, MissionOne) { ExpectPlaysAsRecorded(kStateMission1); }
TEST(ScriptedGame, MissionTwo) { ExpectPlaysAsRecorded(kStateMission2); }
TEST(ScriptedGame, ThroughTheTaskStates) { ExpectPlaysAsRecorded(kStateTaskClearTheArea); }
TEST(ScriptedGame, EscapeMission) { ExpectPlaysAsRecorded(kStateEscape); }
TEST(ScriptedGame, ArcadeMode) { ExpectPlaysAsRecorded(kStateArcade); }
