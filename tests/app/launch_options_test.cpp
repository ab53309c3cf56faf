#include "app/launch_options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "render/window.h"
#include "tests/support/stdout_capture.h"

// What the player may write, what the game makes of it, and the one line it says about a bad
// value; a bad value never stops the game, which starts at the default scale.
TEST(LaunchOptions, EachWayOfChoosingAndEachBadValue) {
  struct Case {
    std::vector<const char*> arguments;
    const char* environment;  // VOIDFALL_SCALE, or nullptr for none
    int scale;
    bool fullscreen;
    bool help;
    const char* said;  // what the game says, "" for nothing
  };
  const Case cases[] = {
      {{}, nullptr, 1, false, false, ""},
      {{"--scale", "2"}, nullptr, 2, false, false, ""},
      {{"--scale=3"}, nullptr, 3, false, false, ""},
      {{"--scale", "auto"}, nullptr, CWindow::kAutoScale, false, false, ""},
      {{}, "2", 2, false, false, ""},
      {{}, "auto", CWindow::kAutoScale, false, false, ""},
      {{"--scale", "3"}, "2", 3, false, false, ""},  // the command line wins
      {{"--fullscreen"}, nullptr, 1, true, false, ""},
      {{"--help"}, nullptr, 1, false, true, ""},
      {{"--scale", "0"},
       nullptr,
       1,
       false,
       false,
       "Ignoring the scale --scale \"0\": it is a whole number from 1 to 8, or auto; using 1.\n"},
      {{"--scale", "x"},
       nullptr,
       1,
       false,
       false,
       "Ignoring the scale --scale \"x\": it is a whole number from 1 to 8, or auto; using 1.\n"},
      {{"--scale", "2x"},
       nullptr,
       1,
       false,
       false,
       "Ignoring the scale --scale \"2x\": it is a whole number from 1 to 8, or auto; using 1.\n"},
      {{"--scale", "9"},
       nullptr,
       1,
       false,
       false,
       "Ignoring the scale --scale \"9\": it is a whole number from 1 to 8, or auto; using 1.\n"},
      {{},
       "-3",
       1,
       false,
       false,
       "Ignoring the scale VOIDFALL_SCALE \"-3\": it is a whole number from 1 to 8, or auto; "
       "using 1.\n"},
      {{"--scale"}, nullptr, 1, false, false, "Ignoring --scale without a value; using 1.\n"},
      {{"--loud", "--fullscreen"},
       nullptr,
       1,
       true,
       false,
       "Ignoring the unknown option \"--loud\" (--help lists the options).\n"},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"voidfall"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    std::string trace;
    for (const char* argument : argv) trace += std::string(argument) + " ";
    SCOPED_TRACE(trace + (c.environment ? std::string("VOIDFALL_SCALE=") + c.environment : ""));
    if (c.environment) {
      setenv("VOIDFALL_SCALE", c.environment, 1);
    } else {
      unsetenv("VOIDFALL_SCALE");
    }
    LaunchOptions options;
    const std::string said = CaptureStdout(
        [&] { options = ReadLaunchOptions(static_cast<int>(argv.size()), argv.data()); });
    EXPECT_EQ(options.scale, c.scale);
    EXPECT_EQ(options.fullscreen, c.fullscreen);
    EXPECT_EQ(options.showHelp, c.help);
    EXPECT_EQ(said, c.said);
  }
  unsetenv("VOIDFALL_SCALE");
}

// The replay options: the files they name (a relative one from a launcher's caller's folder),
// and the one line for what cannot go together or lacks its file.
TEST(LaunchOptions, TheReplayOptions) {
  struct Case {
    std::vector<const char*> arguments;
    const char* callerDir;  // VOIDFALL_CALLER_DIR, or nullptr for none
    const char* record;     // nullptr: none
    const char* replay;     // nullptr: none
    bool verify;
    bool timedemo;
    const char* said;
  };
  const Case cases[] = {
      {{"--record", "run.replay"}, nullptr, "run.replay", nullptr, false, false, ""},
      {{"--record", "run.replay"}, "/home/pilot", "/home/pilot/run.replay", nullptr, false, false,
       ""},
      {{"--replay", "/tmp/a", "--verify"}, "/home/pilot", nullptr, "/tmp/a", true, false, ""},
      {{"--timedemo", "a"}, "/home/pilot", nullptr, "/home/pilot/a", false, true, ""},
      {{"--verify"}, nullptr, nullptr, nullptr, false, false,
       "Ignoring --verify without --replay FILE.\n"},
      {{"--replay"}, nullptr, nullptr, nullptr, false, false, "Ignoring --replay without a file.\n"},
      {{"--record", "b", "--replay", "a"}, nullptr, nullptr, "a", false, false,
       "Ignoring --record while a replay plays.\n"},
  };
  unsetenv("VOIDFALL_SCALE");
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"voidfall"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    std::string trace;
    for (const char* argument : argv) trace += std::string(argument) + " ";
    SCOPED_TRACE(trace);
    if (c.callerDir) {
      setenv("VOIDFALL_CALLER_DIR", c.callerDir, 1);
    } else {
      unsetenv("VOIDFALL_CALLER_DIR");
    }
    LaunchOptions options;
    const std::string said = CaptureStdout(
        [&] { options = ReadLaunchOptions(static_cast<int>(argv.size()), argv.data()); });
    EXPECT_EQ(said, c.said);
    EXPECT_EQ(options.recordPath ? std::string(options.recordPath) : "(none)",
              c.record ? c.record : "(none)");
    EXPECT_EQ(options.replayPath ? std::string(options.replayPath) : "(none)",
              c.replay ? c.replay : "(none)");
    EXPECT_EQ(options.verify, c.verify);
    EXPECT_EQ(options.timedemo, c.timedemo);
  }
  unsetenv("VOIDFALL_CALLER_DIR");
}
