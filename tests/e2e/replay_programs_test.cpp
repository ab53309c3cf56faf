// The real programs record a run as it is played and check it again: each program records a
// wandering, firing run headless (played by the probe preloaded into it), checks it unseen on both
// SDL 1.2 libraries and without a display, and meets damaged, altered, cut and foreign replays
// with the line and exit status each one earns.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "replay/crc32.h"
#include "replay/replay_format.h"
#include "tests/support/private_x_server.h"
#include "tests/support/program_window.h"
#include "tests/support/sdl_libraries.h"
#include "tests/support/window_frames.h"

namespace {
using Settings = std::vector<std::pair<std::string, std::string>>;
using Bytes = std::vector<char>;

constexpr auto kHangAfter = std::chrono::seconds(60);
constexpr int kRecordedTicks = 160;  // play ticks, as the probe counts them

struct ProgramRun {
  std::string output;
  int exitStatus = -1;  // -1: ended by a signal, or killed after kHangAfter
};

// The probe preloaded, with the settings given; in a sanitizer build the sanitizer is told that
// the probe stands before its runtime, and in a real window that the X libraries' own leaks are
// not the game's (as RealWindowSettings does).
Settings WithProbe(Settings settings, bool inAWindow = false) {
  const char* asan = std::getenv("ASAN_OPTIONS");
  settings.push_back({"LD_PRELOAD", VOIDFALL_PROGRAM_PROBE});
  settings.push_back({"ASAN_OPTIONS", std::string(asan && *asan ? std::string(asan) + ":" : "") +
                                          "verify_asan_link_order=0" +
                                          (inAWindow ? ":detect_leaks=0" : "")});
  return settings;
}

// Runs `program` with `arguments` and `settings` in the game's folder, its standard output kept.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const Settings& settings = {}) {
  const std::string outputPath = "/tmp/voidfall_replay_run_" + std::to_string(getpid()) + ".txt";
  const pid_t pid = fork();
  if (pid == 0) {
    if (!std::freopen(outputPath.c_str(), "w", stdout)) _exit(126);
    for (const auto& setting : settings) {
      if (setting.second.empty()) {
        unsetenv(setting.first.c_str());
      } else {
        setenv(setting.first.c_str(), setting.second.c_str(), 1);
      }
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  ProgramRun run;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + kHangAfter;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  std::ifstream output(outputPath);
  run.output.assign(std::istreambuf_iterator<char>(output), std::istreambuf_iterator<char>());
  std::remove(outputPath.c_str());
  return run;
}

// The last line a program wrote.
std::string LastLine(const std::string& output) {
  std::string text = output;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  const std::size_t newline = text.rfind('\n');
  return newline == std::string::npos ? text : text.substr(newline + 1);
}

Bytes ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A changed file sealed again with its check value, so only the world can tell.
void Reseal(Bytes& bytes) {
  const std::size_t crcAt = bytes.size() - 8;
  replay::CCrc32 crc;
  crc.Add(reinterpret_cast<const std::uint8_t*>(bytes.data()), crcAt);
  const std::uint32_t value = crc.Value();
  for (int i = 0; i < 4; ++i) bytes[crcAt + i] = static_cast<char>(value >> (8 * i));
}

// Records a run of `program` headless: the probe wanders the ship about and fires the plasma gun,
// then presses Escape.
std::string Record(const std::string& program, const std::string& name) {
  const std::string path = "/tmp/voidfall_" + name + "_" + std::to_string(getpid()) + ".replay";
  const ProgramRun run = RunProgram(program, {"--record", path},
                                    WithProbe({{"VOIDFALL_PROBE_WANDER", "1"},
                                               {"VOIDFALL_PROBE_AIM", "420,180"},
                                               {"VOIDFALL_PROBE_AT_TICK", std::to_string(kRecordedTicks)},
                                               {"VOIDFALL_PROBE_QUIT", "escape"}}));
  EXPECT_EQ(run.exitStatus, 0) << run.output;
  return path;
}

struct Program {
  const char* path;
  const char* name;
};
const Program kPrograms[] = {
    {VOIDFALL_PROGRAM, "mission2"},
    {VOIDFALL_ESCAPE_PROGRAM, "escape"},
    {VOIDFALL_OUTPOSTS_PROGRAM, "mission1"},
    {VOIDFALL_ARCADE_PROGRAM, "arcade"},
};

// Every program's recording ends as recorded when checked, on both libraries, and also where
// there is no display and no sound device to open; timed, it draws every tick's frame.
TEST(ReplayPrograms, ARecordedRunEndsAsRecordedOnBothLibrariesWithoutADisplay) {
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.name);
    const std::string replay = Record(program.path, program.name);
    for (const SdlLibrary& library : SdlLibraries()) {
      SCOPED_TRACE(library.name);
      // No display, and a sound driver that cannot open: the check needs neither.
      const ProgramRun run = RunProgram(program.path, {"--replay", replay, "--verify"},
                                 {{"LD_LIBRARY_PATH", library.libraryPath},
                                  {"SDL_VIDEODRIVER", "x11"},
                                  {"DISPLAY", ""},
                                  {"SDL_AUDIODRIVER", "alsa"},
                                  {"AUDIODEV", "/nonexistent"}});
      EXPECT_EQ(run.exitStatus, 0) << run.output;
      EXPECT_NE(LastLine(run.output).find("the world ended as recorded."), std::string::npos)
          << run.output;
      EXPECT_NE(LastLine(run.output).find(" ticks, "), std::string::npos) << run.output;
    }
    // Timed, every frame drawn: the rates, then the same check.
    const ProgramRun timed = RunProgram(program.path, {"--timedemo", replay});
    EXPECT_EQ(timed.exitStatus, 0) << timed.output;
    EXPECT_NE(timed.output.find(" ticks a second, "), std::string::npos) << timed.output;
    EXPECT_NE(timed.output.find(" frames a second.\n"), std::string::npos) << timed.output;
    EXPECT_NE(LastLine(timed.output).find("the world ended as recorded."), std::string::npos)
        << timed.output;
    std::remove(replay.c_str());
  }
}

struct Damage {
  const char* name;
  void (*change)(Bytes&);
  const char* program;  // the program that checks it
  int exitStatus;
  const char* says;
};

constexpr int kFirstTickLevels = replay::kHeaderBytes + 1;  // the first tick holds every level

const Damage kDamages[] = {
    {"a bit flipped in the ticks", [](Bytes& b) { b[replay::kHeaderBytes + 30] ^= 0x04; },
     VOIDFALL_ARCADE_PROGRAM, 2, "damaged"},
    {"not a replay", [](Bytes& b) { b.assign(40, 'x'); }, VOIDFALL_ARCADE_PROGRAM, 2,
     "it is not a replay"},
    {"cut in its header", [](Bytes& b) { b.resize(10); }, VOIDFALL_ARCADE_PROGRAM, 2,
     "cut short in its header"},
    {"a newer format", [](Bytes& b) { b[8] = 2; }, VOIDFALL_ARCADE_PROGRAM, 2, "newer replay format"},
    {"another program's", [](Bytes&) {}, VOIDFALL_PROGRAM, 2, "another program recorded it"},
    // Thrust held up in the first tick: the check after the first second finds the world moved.
    {"a tick altered and sealed again",
     [](Bytes& b) {
       b[kFirstTickLevels] = static_cast<char>(b[kFirstTickLevels] | 1);
       Reseal(b);
     },
     VOIDFALL_ARCADE_PROGRAM, 1, "left the recording by tick 38."},
    {"the end's score altered and sealed again",
     [](Bytes& b) {
       b[b.size() - replay::kEndBytes + 6] ^= 0x40;
       Reseal(b);
     },
     VOIDFALL_ARCADE_PROGRAM, 1, "its end (recorded: left by the player, score 64)"},
    {"cut short in its ticks", [](Bytes& b) { b.resize(b.size() / 2); }, VOIDFALL_ARCADE_PROGRAM, 0,
     "the file is cut short after tick"},
};

TEST(ReplayPrograms, EveryDamagedOrForeignReplayGetsItsLineAndStatus) {
  const std::string recorded = Record(VOIDFALL_ARCADE_PROGRAM, "arcade_damaged");
  const Bytes whole = ReadFile(recorded);
  ASSERT_GT(whole.size(), static_cast<std::size_t>(replay::kHeaderBytes + replay::kEndBytes));
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    Bytes bytes = whole;
    damage.change(bytes);
    WriteFile(recorded, bytes);
    const ProgramRun run = RunProgram(damage.program, {"--replay", recorded, "--verify"});
    EXPECT_EQ(run.exitStatus, damage.exitStatus) << run.output;
    EXPECT_NE(LastLine(run.output).find(damage.says), std::string::npos) << run.output;
  }
  std::remove(recorded.c_str());
}

// A recording killed mid-run holds every tick up to the kill, and checks as far as it goes.
TEST(ReplayPrograms, ARunKilledMidwayLeavesARecordingThatChecksToItsLastTick) {
  const std::string path = "/tmp/voidfall_killed_" + std::to_string(getpid()) + ".replay";
  const pid_t pid = fork();
  if (pid == 0) {
    for (const auto& setting :
         WithProbe({{"VOIDFALL_PROBE_WANDER", "1"}, {"VOIDFALL_PROBE_AIM", "420,180"}})) {
      setenv(setting.first.c_str(), setting.second.c_str(), 1);
    }
    if (!std::freopen("/dev/null", "w", stdout)) _exit(126);
    execl(VOIDFALL_OUTPOSTS_PROGRAM, VOIDFALL_OUTPOSTS_PROGRAM, "--record", path.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  // Some seconds of play, well past the first checks of the world.
  std::this_thread::sleep_for(std::chrono::seconds(4));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  const ProgramRun run = RunProgram(VOIDFALL_OUTPOSTS_PROGRAM, {"--replay", path, "--verify"});
  EXPECT_EQ(run.exitStatus, 0) << run.output;
  EXPECT_NE(LastLine(run.output).find("the file is cut short after tick"), std::string::npos)
      << run.output;
  EXPECT_NE(LastLine(run.output).find("the world kept to it so far."), std::string::npos)
      << run.output;
  // Every tick was on the disk as it ended: at least the first second's, whatever start-up took.
  const std::string line = LastLine(run.output);
  const std::size_t at = line.find("after tick ");
  const long ticks = at == std::string::npos ? 0 : std::atol(line.c_str() + at + 11);
  EXPECT_GE(ticks, replay::kTicksBetweenCheckpoints) << run.output;
  std::remove(path.c_str());
}

// The arcade keeps the recording of its best run beside the best, and only of the best: a lower
// run leaves it, and no run leaves its own recording behind.
TEST(ReplayPrograms, TheArcadeKeepsTheRecordingOfItsBestRun) {
  char folder[] = "/tmp/voidfall_best_replay_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string kept = std::string(folder) + "/voidfall";
  auto play = [&](const char* aim) {
    return RunProgram(VOIDFALL_ARCADE_PROGRAM, {},
                      WithProbe({{"XDG_DATA_HOME", folder},
                                 {"VOIDFALL_PROBE_AIM", aim},
                                 {"VOIDFALL_PROBE_AT_TICK", "150"},
                                 {"VOIDFALL_PROBE_QUIT", "escape"}}));
  };
  // Aimed where enemies fly by: a best above 0, and its recording.
  ASSERT_EQ(play("504,164").exitStatus, 0);
  const Bytes best = ReadFile(kept + "/arcade-best");
  ASSERT_FALSE(best.empty());
  const std::string score(best.begin(), best.end() - 1);
  const Bytes bestRun = ReadFile(kept + "/arcade-best.replay");
  ASSERT_FALSE(bestRun.empty());
  const ProgramRun checked =
      RunProgram(VOIDFALL_ARCADE_PROGRAM, {"--replay", kept + "/arcade-best.replay", "--verify"});
  EXPECT_EQ(checked.exitStatus, 0) << checked.output;
  EXPECT_NE(LastLine(checked.output).find("score " + score + ", "), std::string::npos)
      << checked.output;
  // Aimed at empty space: no new best, and the best's recording stays as it was.
  ASSERT_EQ(play("20,460").exitStatus, 0);
  EXPECT_EQ(ReadFile(kept + "/arcade-best.replay"), bestRun);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(kept)) {
    left.push_back(entry.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"arcade-best", "arcade-best.lock",
                                            "arcade-best.replay"}));
  std::filesystem::remove_all(folder);
}

// Watched in a real window, the recording plays as recorded whatever the player holds and
// points at, and at its end the last frame stays with the end's line under it until Escape.
TEST(ReplayPrograms, AWatchedReplayIgnoresThePlayerAndKeepsItsLastFrame) {
  PrivateXServer server;
  if (!server.Running()) GTEST_SKIP() << "No X server for the real window: " << server.Failure();
  const std::string replay = Record(VOIDFALL_ARCADE_PROGRAM, "arcade_watched");
  ProgramWindow game(server, VOIDFALL_ARCADE_PROGRAM, RealWindowSettings(SdlLibraries().front()),
                     {"--replay", replay});
  ASSERT_TRUE(game.FindWindow(std::chrono::seconds(20))) << game.Output();
  // Thrust and a pointer of the player's own, held through the whole replay.
  game.Key("w", true);
  game.MovePointer(30, 30);
  game.Button(1, true);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
  while (game.Output().find("Replay \"") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  game.Key("w", false);
  game.Button(1, false);
  EXPECT_NE(game.Output().find("the world ended as recorded."), std::string::npos)
      << game.Output();
  // The end's line: white text centred 80 pixels above the bottom, over the last frame.
  auto showsEndLine = [](const ProgramWindow::Frame& frame) {
    int white = 0;
    for (int y = 400; y < 420 && y < frame.height; ++y) {
      for (int x = 150; x < 490 && x < frame.width; ++x) white += frame.Pixel(x, y) == 0xFFFFFF;
    }
    return white > 100;
  };
  ProgramWindow::Frame last;
  EXPECT_TRUE(game.WaitUntilShown(showsEndLine, std::chrono::seconds(5), &last));
  // Still there a second later, until the player quits.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_TRUE(game.WaitUntilShown(showsEndLine, std::chrono::seconds(1)));
  game.Key("Escape", true);
  EXPECT_EQ(game.WaitForExit(std::chrono::seconds(10)), 0) << game.Output();
  std::remove(replay.c_str());
}

// What the probe saw of a watched replay: its frames and ticks, once the program has ended.
struct Seen {
  long frames = 0;
  long ticks = 0;
};
Seen ReadReport(const std::string& path) {
  Seen seen;
  std::ifstream report(path);
  std::string name;
  long value = 0;
  while (report >> name >> value) {
    if (name == "frames") seen.frames = value;
    if (name == "ticks") seen.ticks = value;
  }
  return seen;
}

// Tab held runs several ticks a frame; P holds the world while the frames go on; neither changes
// where the replay ends.
TEST(ReplayPrograms, TabFastForwardsAndPPausesAWatchedReplay) {
  PrivateXServer server;
  if (!server.Running()) GTEST_SKIP() << "No X server for the real window: " << server.Failure();
  const std::string replay = Record(VOIDFALL_ARCADE_PROGRAM, "arcade_keys");
  const std::string reportPath = replay + ".report";
  struct Case {
    const char* name;
    const char* key;
    bool held;  // held to the end, or pressed once and again a second and a half later
  };
  for (const Case& c : {Case{"Tab held", "Tab", true}, Case{"P pressed twice", "p", false}}) {
    SCOPED_TRACE(c.name);
    ProgramWindow game(server, VOIDFALL_ARCADE_PROGRAM,
                       WithProbe({{"VOIDFALL_PROBE_REPORT", reportPath}}, true),
                       {"--replay", replay});
    ASSERT_TRUE(game.FindWindow(std::chrono::seconds(20))) << game.Output();
    // The keys go in once the replay is seen to play, so none arrives before the loop reads them.
    const ProgramWindow::Frame first = game.Capture();
    ASSERT_TRUE(game.WaitUntilShown(
        [&](const ProgramWindow::Frame& shown) { return shown.pixels != first.pixels; },
        std::chrono::seconds(10)));
    game.Key(c.key, true);
    if (!c.held) {
      game.Key(c.key, false);
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      game.Key(c.key, true);
      game.Key(c.key, false);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    while (game.Output().find("Replay \"") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (c.held) game.Key(c.key, false);
    EXPECT_NE(game.Output().find("the world ended as recorded."), std::string::npos)
        << game.Output();
    game.Key("Escape", true);
    EXPECT_EQ(game.WaitForExit(std::chrono::seconds(10)), 0) << game.Output();
    const Seen seen = ReadReport(reportPath);
    if (c.held) {
      // Eight ticks a frame while held; the first frames may come before the key arrives.
      EXPECT_GT(seen.ticks, 4 * seen.frames) << seen.ticks << " ticks, " << seen.frames << " frames";
    } else {
      // About 57 frames of a paused world, and a frame a tick besides.
      EXPECT_GT(seen.frames, seen.ticks + 30) << seen.ticks << " ticks, " << seen.frames << " frames";
    }
  }
  std::remove(reportPath.c_str());
  std::remove(replay.c_str());
}

}  // namespace
