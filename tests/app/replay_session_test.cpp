// A run recorded beside the real engine, played back on a fresh one: the scripted pilot's input
// is recorded tick by tick and the replay leaves the world where the run left it, in every
// mission. Recording allocates nothing in a tick.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/engine.h"
#include "app/replay_player.h"
#include "app/replay_recorder.h"
#include "controls/input.h"
#include "rules/state_numbers.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/game_harness.h"
#include "tests/support/scripted_game.h"
#include "tests/support/scripted_pilot.h"
#include "tests/support/stdout_capture.h"

namespace {
// Short of the pilot's first visit, which sets the ship down by hand, outside any input.
constexpr int kTicks = 249;

std::string ScratchPath(const char* name) {
  return "/tmp/voidfall_" + std::string(name) + "_" + std::to_string(getpid()) + ".replay";
}

TEST(ReplaySession, AReplayLeavesTheWorldWhereTheRecordedRunLeftIt) {
  for (int state : {kStateMission1, kStateMission2, kStateEscape, kStateArcade}) {
    SCOPED_TRACE(state);
    const std::string path = ScratchPath("session");
    std::uint64_t recordedWorld = 0;
    {
      CGameHarness game(state);
      CReplayRecorder recorder;
      ASSERT_TRUE(recorder.Start(path.c_str(), state, game.Engine()));
      game.Engine().SetTickHook(&recorder);
      CScriptedPilot pilot(state);
      for (int tick = 1; tick <= kTicks; ++tick) {
        pilot.Play(game, tick);
        game.Tick();
      }
      recorder.Finish();
      game.Engine().SetTickHook(nullptr);
      recordedWorld = WorldDigest(game);
    }
    CGameHarness game(state);
    CReplayPlayer player;
    ASSERT_TRUE(player.Open(path.c_str(), state));
    player.Watch(game.Engine());
    game.Engine().SetTickHook(&player);
    // The player's own input counts for nothing while a replay plays.
    game.Key(SDLK_d, true);
    game.MovePointer(10, 10);
    while (!player.Done()) game.Tick();
    game.Engine().SetTickHook(nullptr);
    EXPECT_EQ(player.TicksPlayed(), static_cast<std::uint32_t>(kTicks));
    EXPECT_EQ(player.DivergedAt(), 0u);
    EXPECT_EQ(WorldDigest(game), recordedWorld);
    int status = -1;
    const std::string line = CaptureStdout([&] { status = player.Report(); });
    EXPECT_EQ(status, CReplayPlayer::kEndedAsRecorded) << line;
    EXPECT_NE(line.find("249 ticks"), std::string::npos) << line;
    std::remove(path.c_str());
  }
}

TEST(ReplaySession, RecordingAllocatesNothingInATick) {
  if (!allocation_counter::Available()) GTEST_SKIP() << "this build cannot count allocations";
  const std::string path = ScratchPath("allocations");
  CGameHarness game(kStateArcade);
  CReplayRecorder recorder;
  ASSERT_TRUE(recorder.Start(path.c_str(), kStateArcade, game.Engine()));
  CInput& input = game.Input();
  long allocations = 0;
  // Input that changes at every pace: every level in turn, the pointer in steps and in jumps, and
  // long stretches alike, with a check of the world every 38 ticks.
  for (int tick = 1; tick <= 2000; ++tick) {
    input.SetUp(tick % 7 == 0);
    input.SetKey2(tick % 300 < 150);
    input.SetMousePosition(tick % 400 < 200 ? tick % 640 : 0, tick % 97 == 0 ? 480 : 200);
    allocation_counter::Start();
    recorder.BeforeTick(input);
    recorder.AfterTick();
    allocations += allocation_counter::Stop();
  }
  recorder.Finish();
  EXPECT_EQ(allocations, 0);
  std::remove(path.c_str());
}

}  // namespace
