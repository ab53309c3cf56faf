// The X server ends under a running game, as when a session ends or a forwarded display drops.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "tests/e2e/data_home.h"
#include "tests/support/private_x_server.h"
#include "tests/support/program_window.h"
#include "tests/support/sdl_libraries.h"
#include "tests/support/window_frames.h"

namespace {
constexpr const char* kStartupLines =
    "Initializing SDL.\nInitializing Engine.\nDone Initializing.\n";
constexpr const char* kDisplayGoneLine = "The display went away, so the game ends.\n";
// The probe fires the plasma gun at this point from the first tick on, which destroys an asteroid
// well before this tick, where the probe marks the moment.
constexpr const char* kAim = "504,164";
constexpr int kMarkTick = 150;


bool Exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

// Waits until `path` exists, while the program runs; false when the limit passes first.
bool WaitForFile(const std::string& path, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!Exists(path)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}
}  // namespace

// The arcade has scored when its X server is killed: the game ends as on a hang-up, with status 0
// and a line of its own instead of the X library's, and the best the run had grown is written.
TEST(DisplayLoss, TheGameEndsWithItsDisplayAndKeepsItsBest) {
  for (const SdlLibrary& library : SdlLibraries()) {
    SCOPED_TRACE(library.name);
    PrivateXServer server;
    if (!server.Running()) GTEST_SKIP() << server.Failure();
    DataHome home;
    const std::string mark = home.Path() + "/mark";
    ProgramWindow::Settings settings = RealWindowSettings(library);
    // The sanitizer build's programs would refuse to start behind the preloaded probe.
    for (auto& setting : settings) {
      if (setting.first == "ASAN_OPTIONS") setting.second += ":verify_asan_link_order=0";
    }
    settings.insert(settings.end(), {{"LD_PRELOAD", VOIDFALL_PROGRAM_PROBE},
                                     {"XDG_DATA_HOME", home.Path()},
                                     {"VOIDFALL_PROBE_AIM", kAim},
                                     {"VOIDFALL_PROBE_AT_TICK", std::to_string(kMarkTick)},
                                     {"VOIDFALL_PROBE_MARK", mark}});
    ProgramWindow game(server, VOIDFALL_ARCADE_PROGRAM, settings);
    ASSERT_TRUE(game.FindWindow(kStartLimit)) << game.Output();
    ASSERT_TRUE(WaitForFile(mark, kStartLimit)) << game.Output();

    server.End();
    EXPECT_EQ(game.WaitForExit(kExitLimit), 0);
    EXPECT_EQ(game.Output(), std::string(kStartupLines) + kDisplayGoneLine);
    const std::string best = home.Best();
    EXPECT_GT(std::atoi(best.c_str()), 0) << "best file: \"" << best << "\"";
  }
}
