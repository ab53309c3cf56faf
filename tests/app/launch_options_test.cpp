/*
 * Checks how ReadLaunchOptions turns a command line and the environment into LaunchOptions, and
 * the one line it prints about each value it ignores. Each test walks a table of cases: it builds
 * an argv with a program name in front, sets or clears the environment variables the case names,
 * and calls ReadLaunchOptions inside CaptureStdout so both the result and the printed text can be
 * compared. Environment variables belong to the whole process, so every case sets or unsets them
 * itself and each test clears them at its end.
 */
#include "app/launch_options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/settings_table.h"
#include "render/window.h"
#include "tests/support/stdout_capture.h"

// What the player may write, what the game makes of it, and the one line it says about a bad
// value; a bad value never stops the game, which starts at the default scale.
TEST(LaunchOptions, EachWayOfChoosingAndEachBadValue) {
  // One launch per case: the arguments after the program name, the environment, and the options
  // and text expected from them.
  struct Case {
    std::vector<const char*> arguments;
    const char* environment;  // VOIDFALL_SCALE, or nullptr for none
    int scale;
    bool fullscreen;
    bool help;
    const char* said;  // what the game says, "" for nothing
  };
  // A value must be whole and in range to count: "2x" is refused outright rather than read as 2,
  // and with --scale 3 and VOIDFALL_SCALE=2 the result is 3.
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
    // Laid out as main receives argc and argv, with the program name first.
    std::vector<const char*> argv = {"voidfall"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    std::string trace;
    // Joins the command line into the failure message, e.g. "voidfall --scale 0 ", so a failing
    // row can be told apart.
    for (const char* argument : argv) trace += std::string(argument) + " ";
    SCOPED_TRACE(trace + (c.environment ? std::string("VOIDFALL_SCALE=") + c.environment : ""));
    // Overwriting or unsetting on every case keeps one case's value from reaching the next case,
    // which may expect none.
    if (c.environment) {
      setenv("VOIDFALL_SCALE", c.environment, 1);
    } else {
      unsetenv("VOIDFALL_SCALE");
    }
    LaunchOptions options;
    // The options are assigned inside the captured call, so the message compared below comes from
    // this same call.
    const std::string said = CaptureStdout(
        [&] { options = ReadLaunchOptions(static_cast<int>(argv.size()), argv.data()); });
    EXPECT_EQ(options.scale, c.scale);
    EXPECT_EQ(options.fullscreen, c.fullscreen);
    EXPECT_EQ(options.showHelp, c.help);
    EXPECT_EQ(said, c.said);
  }
  // Left unset so later tests do not read a scale from this one.
  unsetenv("VOIDFALL_SCALE");
}

// The volumes, each for one run, over what the settings file keeps; a bad value keeps the kept
// one. With nothing kept and nothing chosen, every setting is the table's default.
TEST(LaunchOptions, TheVolumesForOneRunOverWhatIsKept) {
  struct Case {
    std::vector<const char*> arguments;
    int keptMusic;  // what the settings file holds for the music volume
    int music, effects;
    const char* said;
  };
  const Case cases[] = {
      {{}, 100, 100, 100, ""},
      {{}, 40, 40, 100, ""},
      {{"--music-volume", "50", "--effects-volume", "0"}, 40, 50, 0, ""},
      {{"--effects-volume=75"}, 100, 100, 75, ""},
      {{"--music-volume", "101"},
       40,
       40,
       100,
       "Ignoring the music volume --music-volume \"101\": it is a whole number from 0 to 100; "
       "using 40.\n"},
      {{"--effects-volume=-1"},
       100,
       100,
       100,
       "Ignoring the effects volume --effects-volume \"-1\": it is a whole number from 0 to 100; "
       "using 100.\n"},
      {{"--music-volume"}, 40, 40, 100, "Ignoring --music-volume without a value; using 40.\n"},
  };
  // Unset so a leftover bad scale cannot add its own line to what each case expects to be said.
  unsetenv("VOIDFALL_SCALE");
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"voidfall"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    std::string trace;
    for (const char* argument : argv) trace += std::string(argument) + " ";
    SCOPED_TRACE(trace);
    // Stands for the settings file; only the music volume is set, so effects keep the
    // LaunchOptions default, 100 in these rows. With 40 kept, "--music-volume 101" is refused and
    // the message says "using 40".
    LaunchOptions kept;
    kept.musicVolume = c.keptMusic;
    LaunchOptions options;
    const std::string said = CaptureStdout(
        [&] { options = ReadLaunchOptions(static_cast<int>(argv.size()), argv.data(), kept); });
    EXPECT_EQ(options.musicVolume, c.music);
    EXPECT_EQ(options.effectsVolume, c.effects);
    EXPECT_EQ(said, c.said);
  }

  // Options read from nothing must equal DefaultSettings for every row of kSettings; comparing
  // through SettingValueText checks each setting in the same form whatever its type.
  const LaunchOptions chosen;
  const LaunchOptions defaults = DefaultSettings();
  for (const Setting& setting : kSettings) {
    EXPECT_EQ(SettingValueText(setting, chosen), SettingValueText(setting, defaults))
        << setting.name;
  }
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
  // A relative file is joined to the caller's folder, "run.replay" with /home/pilot giving
  // /home/pilot/run.replay, while "/tmp/a" stays as written; with both --record and --replay, the
  // replay is kept and the record dropped.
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
    // Set or unset on every case, as with the scale, so a folder from one row cannot move the
    // paths of the next.
    if (c.callerDir) {
      setenv("VOIDFALL_CALLER_DIR", c.callerDir, 1);
    } else {
      unsetenv("VOIDFALL_CALLER_DIR");
    }
    LaunchOptions options;
    const std::string said = CaptureStdout(
        [&] { options = ReadLaunchOptions(static_cast<int>(argv.size()), argv.data()); });
    EXPECT_EQ(said, c.said);
    // A null path is shown as "(none)", so a missing path and an expected one compare as text
    // without reading through a null pointer.
    EXPECT_EQ(options.recordPath ? std::string(options.recordPath) : "(none)",
              c.record ? c.record : "(none)");
    EXPECT_EQ(options.replayPath ? std::string(options.replayPath) : "(none)",
              c.replay ? c.replay : "(none)");
    EXPECT_EQ(options.verify, c.verify);
    EXPECT_EQ(options.timedemo, c.timedemo);
  }
  // Cleared so later tests read relative paths as written.
  unsetenv("VOIDFALL_CALLER_DIR");
}
