// The three real programs, started as a player would start them, headless.
#include <gtest/gtest.h>

#include <signal.h>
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

struct ProgramRun {
  std::string output;
  int exitStatus = -1;  // -1: ended by a signal
};

// Starts the program with extra environment settings and reads its standard output. With
// `quitWhenStarted` the program gets SIGTERM, which SDL turns into its quit event, as soon as it
// has printed its last start-up line.
ProgramRun RunProgram(const char* program, const std::vector<std::pair<const char*, const char*>>& env,
               bool quitWhenStarted) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    for (const auto& setting : env) setenv(setting.first, setting.second, 1);
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);

  ProgramRun run;
  char buffer[256];
  bool signalled = false;
  ssize_t count;
  while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
    run.output.append(buffer, static_cast<size_t>(count));
    if (quitWhenStarted && !signalled &&
        run.output.find("Done Initializing.\n") != std::string::npos) {
      // Let a few frames run first.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      kill(pid, SIGTERM);
      signalled = true;
    }
  }
  close(pipeEnds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
}  // namespace

TEST(Programs, EachStartsPrintsItsLinesAndQuitsCleanly) {
  for (const char* program : {VOIDFALL_PROGRAM, VOIDFALL_ESCAPE_PROGRAM, VOIDFALL_OUTPOSTS_PROGRAM}) {
    const ProgramRun run = RunProgram(program, {}, true);
    EXPECT_EQ(run.output, kStartupLines) << program;
    EXPECT_EQ(run.exitStatus, 0) << program;
  }
}

TEST(Programs, WithoutAudioTheyStopBeforeTheWindowAndReportFailure) {
  // The disk driver starts, but the mixer cannot open a file that cannot be created.
  const ProgramRun noMixer = RunProgram(
      VOIDFALL_PROGRAM,
      {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "/nonexistent/voidfall.raw"}}, false);
  EXPECT_EQ(noMixer.output.rfind("Initializing SDL.\n"
                                 "Warning: Couldn't set 44100 Hz 16-bit audio\n- Reason: ",
                                 0),
            0u)
      << noMixer.output;
  EXPECT_EQ(noMixer.output.find("Initializing Engine."), std::string::npos);
  EXPECT_NE(noMixer.exitStatus, 0);

  // An audio driver that does not exist stops SDL itself from starting.
  const ProgramRun noSdl = RunProgram(VOIDFALL_PROGRAM, {{"SDL_AUDIODRIVER", "no-such-driver"}}, false);
  EXPECT_EQ(noSdl.output.rfind("Initializing SDL.\nCould not initialize SDL: ", 0), 0u)
      << noSdl.output;
  EXPECT_EQ(noSdl.output.back(), '\n');
  EXPECT_EQ(noSdl.output.find("Initializing Engine."), std::string::npos);
  EXPECT_NE(noSdl.exitStatus, 0);
}
