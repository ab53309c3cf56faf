// The real programs, started as a player would start them, headless.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {
constexpr const char* kStartupLines =
    "Initializing SDL.\nInitializing Engine.\nDone Initializing.\n";
// A program that has not ended this long after it should have is taken to hang.
constexpr auto kHangAfter = std::chrono::seconds(20);

struct ProgramRun {
  std::string output;
  int exitStatus = -1;  // -1: ended by a signal
  bool hung = false;    // killed after kHangAfter
};

struct Launch {
  const char* program;
  std::vector<std::pair<const char*, const char*>> set;  // environment settings, made after
  std::vector<const char*> unset;                        // these variables are removed
  const char* folder = nullptr;                          // working folder; the game's by default
  int signalWhenStarted = 0;  // sent once the last start-up line is out and a few frames ran
};

// Starts the program and reads its standard output until it ends.
ProgramRun RunProgram(const Launch& launch) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    for (const char* name : launch.unset) unsetenv(name);
    for (const auto& setting : launch.set) setenv(setting.first, setting.second, 1);
    if (launch.folder && chdir(launch.folder) != 0) _exit(126);
    execl(launch.program, launch.program, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  // The reading ends when the program does, or when a watchdog kills a program that hangs.
  bool finished = false;
  ProgramRun run;
  std::thread watchdog([&] {
    const auto deadline = std::chrono::steady_clock::now() + kHangAfter;
    while (!finished && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!finished) {
      run.hung = true;
      kill(pid, SIGKILL);
    }
  });

  char buffer[256];
  bool signalled = false;
  ssize_t count;
  while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
    run.output.append(buffer, static_cast<size_t>(count));
    if (launch.signalWhenStarted && !signalled &&
        run.output.find("Done Initializing.\n") != std::string::npos) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      kill(pid, launch.signalWhenStarted);
      signalled = true;
    }
  }
  close(pipeEnds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  finished = true;
  watchdog.join();
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

const char* const kPrograms[] = {VOIDFALL_PROGRAM, VOIDFALL_ESCAPE_PROGRAM,
                                 VOIDFALL_OUTPOSTS_PROGRAM, VOIDFALL_ARCADE_PROGRAM};
}  // namespace

// SIGTERM, SIGINT and SIGHUP (the terminal closing) end a program the way a close request does:
// through its shutdown, with status 0.
TEST(Programs, EachStartsPrintsItsLinesAndQuitsCleanlyOnEachTerminationSignal) {
  for (const char* program : kPrograms) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
      SCOPED_TRACE(testing::Message() << program << ", signal " << signal);
      const ProgramRun run = RunProgram(Launch{program, {}, {}, nullptr, signal});
      EXPECT_EQ(run.output, kStartupLines);
      EXPECT_EQ(run.exitStatus, 0);
      EXPECT_FALSE(run.hung);
    }
  }
}

TEST(Programs, WithoutAudioTheyStopBeforeTheWindowAndReportFailure) {
  // The disk driver starts, but the mixer cannot open a file that cannot be created.
  const ProgramRun noMixer = RunProgram(Launch{
      VOIDFALL_PROGRAM,
      {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "/nonexistent/voidfall.raw"}},
      {}});
  EXPECT_EQ(noMixer.output.rfind("Initializing SDL.\n"
                                 "Warning: Couldn't set 44100 Hz 16-bit audio\n- Reason: ",
                                 0),
            0u)
      << noMixer.output;
  EXPECT_EQ(noMixer.output.find("Initializing Engine."), std::string::npos);
  EXPECT_NE(noMixer.exitStatus, 0);

  // An audio driver that does not exist stops SDL itself from starting.
  const ProgramRun noSdl =
      RunProgram(Launch{VOIDFALL_PROGRAM, {{"SDL_AUDIODRIVER", "no-such-driver"}}, {}});
  EXPECT_EQ(noSdl.output.rfind("Initializing SDL.\nCould not initialize SDL: ", 0), 0u)
      << noSdl.output;
  EXPECT_EQ(noSdl.output.back(), '\n');
  EXPECT_EQ(noSdl.output.find("Initializing Engine."), std::string::npos);
  EXPECT_NE(noSdl.exitStatus, 0);
}

// With no display to show the window on, and no video driver asked for, a program says so and
// ends with status 1 at once, instead of running on where nobody sees it.
TEST(Programs, WithoutADisplayTheyReportItAndEnd) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> set;
    const char* reason;
  };
  const Case cases[] = {
      {"no DISPLAY", {}, "no display to show the window on (DISPLAY is not set)"},
      {"a display whose server is gone", {{"DISPLAY", ":97"}}, "cannot open the display \":97\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = RunProgram(Launch{VOIDFALL_PROGRAM, c.set,
                                      {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}});
    EXPECT_FALSE(run.hung);
    EXPECT_EQ(run.output,
              std::string("Initializing SDL.\nUnable to set 640x480 video: ") + c.reason + "\n");
    EXPECT_EQ(run.exitStatus, 1);
  }
}

// Started from a folder without the game's data, a program names every file it could not load,
// with that folder, and plays on until it is asked to quit.
TEST(Programs, StartedElsewhereTheyNameEveryMissingFile) {
  char folder[] = "/tmp/voidfall_elsewhere_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const ProgramRun run = RunProgram(Launch{VOIDFALL_PROGRAM, {}, {}, folder, SIGTERM});
  rmdir(folder);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.output.rfind("Initializing SDL.\nInitializing Engine.\n", 0), 0u) << run.output;
  for (const char* file :
       {"player.png", "enemy.png", "ice.png", "bullet.png", "asteroid8.png", "blackhole.png",
        "outpost.png", "escape.png", "bomb.png", "radar.png", "arrow.png", "gameover2.png",
        "titlescreen.png", "mission1.png", "mission2.png", "ENDING.png", "laser.wav", "boom.wav",
        "boom2.wav", "whoosh.wav", "bomb_beep_low_left.wav", "bomb_beep_highleft.wav",
        "bomb_beep_low.wav", "bomb_beep_highright.wav", "music.wav", "verdana.ttf"}) {
    const std::string line = std::string("Could not load \"") + file + "\" from " + folder +
                             ": Couldn't open " + file + "\n";
    EXPECT_NE(run.output.find(line), std::string::npos) << file;
  }
  EXPECT_NE(run.output.find("Done Initializing.\n"), std::string::npos);
}
