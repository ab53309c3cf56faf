// The real programs, started as a player would start them, headless. What they show and play,
// and how hard they work, is seen from outside by the probe library preloaded into them.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "rules/gamestate.h"
#include "rules/score.h"
#include "tests/e2e/data_home.h"
#include "tests/support/game_harness.h"
#include "tests/support/headless_sdl.h"
#include "tests/support/sdl_libraries.h"
#include "tests/support/test_child.h"
#include "tests/support/text_check.h"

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

// Whether a program has played long enough, given the seconds since its last start-up line.
using Played = std::function<bool(double seconds)>;

struct Launch {
  const char* program;
  std::vector<std::pair<std::string, std::string>> set;  // environment settings, made after
  std::vector<const char*> unset;                        // these variables are removed
  const char* folder = nullptr;                          // working folder; the game's by default
  int signalWhenStarted = 0;  // sent once the last start-up line is out and `stopWhen` holds
  Played stopWhen = [](double seconds) { return seconds >= 0.3; };  // a few frames have run
  std::vector<const char*> arguments = {};                           // after the program's name
};

// Starts the program and reads its standard output until it ends.
ProgramRun RunProgram(const Launch& launch) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t test = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    EndWithTheTest(test, SIGKILL);
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    for (const char* name : launch.unset) unsetenv(name);
    for (const auto& setting : launch.set) setenv(setting.first.c_str(), setting.second.c_str(), 1);
    if (launch.folder && chdir(launch.folder) != 0) _exit(126);
    std::vector<const char*> argv = {launch.program};
    argv.insert(argv.end(), launch.arguments.begin(), launch.arguments.end());
    argv.push_back(nullptr);
    execv(launch.program, const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  close(pipeEnds[1]);
  // The reading ends when the program does, or when a watchdog kills a program that hangs.
  std::atomic<bool> finished{false};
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

  // Once the program has started, asks it to quit when the launch's condition holds.
  std::atomic<bool> outputClosed{false};
  std::thread signaller;
  auto startSignaller = [&] {
    signaller = std::thread([&] {
      const auto started = std::chrono::steady_clock::now();
      while (!outputClosed) {
        const std::chrono::duration<double> played = std::chrono::steady_clock::now() - started;
        if (launch.stopWhen(played.count())) {
          kill(pid, launch.signalWhenStarted);
          return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
  };

  char buffer[256];
  ssize_t count;
  while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
    run.output.append(buffer, static_cast<size_t>(count));
    if (launch.signalWhenStarted && !signaller.joinable() &&
        run.output.find("Done Initializing.\n") != std::string::npos) {
      startSignaller();
    }
  }
  close(pipeEnds[0]);
  // The program is not reaped before the signaller has stopped, so no other process can be given
  // its number in between.
  outputClosed = true;
  if (signaller.joinable()) signaller.join();
  int status = 0;
  waitpid(pid, &status, 0);
  finished = true;
  watchdog.join();
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

const char* const kPrograms[] = {VOIDFALL_PROGRAM, VOIDFALL_ESCAPE_PROGRAM,
                                 VOIDFALL_OUTPOSTS_PROGRAM, VOIDFALL_ARCADE_PROGRAM};

// A folder of its own for the files a run leaves, removed with them at the end of the test.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    char path[] = "/tmp/voidfall_program_XXXXXX";
    if (mkdtemp(path)) m_path = path;
  }
  ~TemporaryFolder() {
    for (const std::string& file : m_files) std::remove(file.c_str());
    rmdir(m_path.c_str());
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  std::string File(const char* name) {
    m_files.push_back(m_path + "/" + name);
    return m_files.back();
  }

 private:
  std::string m_path;
  std::vector<std::string> m_files;
};

// The settings that preload the probe. The sanitizer build's programs carry AddressSanitizer,
// which would refuse to start behind a preloaded library without the option.
std::vector<std::pair<std::string, std::string>> WithProbe(
    std::vector<std::pair<std::string, std::string>> settings) {
  const char* asan = std::getenv("ASAN_OPTIONS");
  settings.push_back({"LD_PRELOAD", VOIDFALL_PROGRAM_PROBE});
  settings.push_back(
      {"ASAN_OPTIONS", std::string(asan && *asan ? std::string(asan) + ":" : "") +
                           "verify_asan_link_order=0"});
  return settings;
}

// The probe's report, "name value" a line.
std::map<std::string, double> ReadReport(const std::string& path) {
  std::map<std::string, double> report;
  std::ifstream in(path);
  std::string name;
  double value;
  while (in >> name >> value) report[name] = value;
  return report;
}

bool FileHolds(const std::string& path, long bytes) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && info.st_size >= bytes;
}

// A picture of the window the probe saved: a binary PPM of 640 by 480.
class Snapshot {
 public:
  explicit Snapshot(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    in >> magic >> width >> height >> maximum;
    in.get();
    if (magic != "P6" || width != kWidth || height != kHeight || maximum != 255) return;
    m_rgb.resize(kWidth * kHeight * 3);
    const auto size = static_cast<std::streamsize>(m_rgb.size());
    if (!in.read(reinterpret_cast<char*>(m_rgb.data()), size)) m_rgb.clear();
  }
  bool Loaded() const { return !m_rgb.empty(); }
  std::uint32_t Pixel(int x, int y) const {
    const unsigned char* rgb = &m_rgb[(y * kWidth + x) * 3];
    return (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | rgb[2];
  }

 private:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  std::vector<unsigned char> m_rgb;
};

// Sounds the disk audio driver recorded: 16-bit samples, left and right in turn.
std::vector<std::int16_t> ReadRecording(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::int16_t> samples;
  std::int16_t sample;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
  return samples;
}

// The recorder writes 44100 frames of two 16-bit samples a second, as they are played.
constexpr long kRecordedBytesPerSecond = 44100 * 2 * 2;
}  // namespace

// The settings that run a program on `library`, with `settings` after them.
std::vector<std::pair<std::string, std::string>> On(
    const SdlLibrary& library, std::vector<std::pair<std::string, std::string>> settings = {}) {
  if (library.classic) settings.insert(settings.begin(), {"LD_LIBRARY_PATH", library.libraryPath});
  return settings;
}

namespace {
// What a program left in a terminal, as a player at it reads it, and the terminal's settings
// before and after.
struct TerminalRun {
  std::string screen;  // every byte the program wrote, escape codes included
  int exitStatus = -1;
  bool hung = false;
  bool settingsKept = false;  // the terminal's modes are as they were before the program
};

bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(std::begin(a.c_cc), std::end(a.c_cc), b.c_cc);
}

// Starts the program in a pseudo-terminal of its own, its standard output and error both on it,
// and reads what it writes there until it ends.
TerminalRun RunInTerminal(const Launch& launch) {
  TerminalRun run;
  int terminal = -1;
  const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (pid < 0) return run;
  if (pid == 0) {
    for (const char* name : launch.unset) unsetenv(name);
    for (const auto& setting : launch.set) setenv(setting.first.c_str(), setting.second.c_str(), 1);
    execl(launch.program, launch.program, static_cast<char*>(nullptr));
    _exit(127);
  }
  termios before {};
  tcgetattr(terminal, &before);
  const auto deadline = std::chrono::steady_clock::now() + kHangAfter;
  char buffer[256];
  for (;;) {
    pollfd ready{terminal, POLLIN, 0};
    if (poll(&ready, 1, 50) > 0) {
      const ssize_t count = read(terminal, buffer, sizeof buffer);
      if (count <= 0) break;  // the program's end closed the terminal's last other end
      run.screen.append(buffer, static_cast<size_t>(count));
    } else if (std::chrono::steady_clock::now() > deadline) {
      run.hung = true;
      kill(pid, SIGKILL);
      break;
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  termios after {};
  run.settingsKept = tcgetattr(terminal, &after) == 0 && SameSettings(before, after);
  close(terminal);
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
}  // namespace

// SIGTERM, SIGINT and SIGHUP (the terminal closing) end a program the way a close request does:
// through its shutdown, with status 0, on either library.
TEST(Programs, EachStartsPrintsItsLinesAndQuitsCleanlyOnEachTerminationSignal) {
  for (const SdlLibrary& library : SdlLibraries()) {
    for (const char* program : kPrograms) {
      for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(testing::Message()
                     << library.name << ", " << program << ", signal " << signal);
        const ProgramRun run = RunProgram(Launch{program, On(library), {}, nullptr, signal});
        EXPECT_EQ(run.output, kStartupLines);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_FALSE(run.hung);
      }
    }
  }
}

// Without sound a program stops before it opens its window, and says why.
TEST(Programs, WithoutAudioTheyStopBeforeTheWindowAndReportFailure) {
  constexpr const char* kNoMixer =
      "Initializing SDL.\nWarning: Couldn't set 44100 Hz 16-bit audio\n- Reason: ";
  constexpr const char* kNoSdl = "Initializing SDL.\nCould not initialize SDL: ";
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> set;
    const char* compatibilityLayerSays;
    const char* classicLibrarySays;
  };
  const Case cases[] = {
      // The disk driver starts, but the mixer cannot open a file that cannot be created.
      {"no file to record into",
       {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "/nonexistent/voidfall.raw"}},
       kNoMixer, kNoMixer},
      // An audio driver that does not exist stops SDL 2 itself from starting; the classic
      // library starts without audio, and the mixer then finds none.
      {"no such driver", {{"SDL_AUDIODRIVER", "no-such-driver"}}, kNoSdl, kNoMixer},
  };
  for (const SdlLibrary& library : SdlLibraries()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << library.name << ", " << c.name);
      const ProgramRun run = RunProgram(Launch{VOIDFALL_PROGRAM, On(library, c.set), {}});
      const char* says = library.classic ? c.classicLibrarySays : c.compatibilityLayerSays;
      EXPECT_EQ(run.output.rfind(says, 0), 0u) << run.output;
      EXPECT_EQ(run.output.back(), '\n');
      EXPECT_EQ(run.output.find("Initializing Engine."), std::string::npos);
      EXPECT_EQ(run.exitStatus, 1);
    }
  }
}

// With no display to show the window on, and no video driver asked for, a program says so and
// ends with status 1 at once, instead of running on where nobody sees it. In the player's
// terminal the reason is the last line, and the terminal is as it was: also on the classic
// library, whose fallback would draw the game as characters in the terminal, and also over a
// remote shell that gives no TERM.
TEST(Programs, WithoutADisplayTheyLeaveTheReasonInTheTerminalAndEnd) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> set;
    std::vector<const char*> unset;
    const char* reason;
  };
  const std::vector<const char*> noDisplay = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
  const std::vector<const char*> noDisplayNorTerm = {"SDL_VIDEODRIVER", "DISPLAY",
                                                     "WAYLAND_DISPLAY", "TERM"};
  const Case cases[] = {
      {"no DISPLAY", {{"TERM", "xterm"}}, noDisplay,
       "no display to show the window on (DISPLAY is not set)"},
      {"no DISPLAY, nor TERM", {}, noDisplayNorTerm,
       "no display to show the window on (DISPLAY is not set)"},
      {"a display whose server is gone", {{"TERM", "xterm"}, {"DISPLAY", ":97"}}, noDisplay,
       "cannot open the display \":97\""},
  };
  for (const SdlLibrary& library : SdlLibraries()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << library.name << ", " << c.name);
      const TerminalRun run =
          RunInTerminal(Launch{VOIDFALL_PROGRAM, On(library, c.set), c.unset});
      EXPECT_FALSE(run.hung);
      EXPECT_EQ(run.screen, std::string("Initializing SDL.\r\nUnable to set 640x480 video: ") +
                                c.reason + "\r\n");
      EXPECT_TRUE(run.settingsKept);
      EXPECT_EQ(run.exitStatus, 1);
    }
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

// What a player sees: each program's window shows its mission's play frame, with the mission's two
// lines at the bottom and the gun's name at the top, as the probe finds the window when it is
// flipped for the 20th time.
TEST(Programs, EachShowsItsPlayFrameInItsWindow) {
  ASSERT_EQ(TTF_Init(), 0);
  struct Case {
    const char* program;
    const char* title;
    const char* task;
  };
  const Case cases[] = {
      {VOIDFALL_PROGRAM, "Mission 2", "Task: Find the hidden bomb."},
      {VOIDFALL_ESCAPE_PROGRAM, "Mission 12", "Task: Escape!"},
      {VOIDFALL_OUTPOSTS_PROGRAM, "Mission 1",
       "Task: Destroy the four outposts indicated on the radar."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    TemporaryFolder folder;
    const std::string snapshot = folder.File("frame.ppm");
    const ProgramRun run = RunProgram(Launch{
        c.program, WithProbe({{"VOIDFALL_PROBE_SNAPSHOT", snapshot}}), {}, nullptr, SIGTERM,
        [&](double seconds) { return FileHolds(snapshot, 1) || seconds > 10.0; }});
    EXPECT_EQ(run.exitStatus, 0);
    const Snapshot window(snapshot);
    ASSERT_TRUE(window.Loaded()) << "the window was not flipped 20 times";
    auto pixel = [&](int x, int y) { return window.Pixel(x, y); };
    EXPECT_TRUE(ShowsText(pixel, 16, c.title, 0xFFFFFF, 50, 430));
    EXPECT_TRUE(ShowsText(pixel, 16, c.task, 0xFFFFFF, 50, 450));
    EXPECT_TRUE(ShowsText(pixel, 16, "Using: Freeze Gun", 0xFFFFFF, 100, 20));
  }
  TTF_Quit();
}

// What a player hears: the game plays its sounds, the music from the first tick and the beeps of
// Mission 2 with it. SDL's disk audio driver records what the mixer puts out; a game that loaded
// no sound records silence.
TEST(Programs, TheGamePlaysItsSounds) {
  TemporaryFolder folder;
  const std::string recording = folder.File("sound.raw");
  const ProgramRun run = RunProgram(
      Launch{VOIDFALL_PROGRAM,
             {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", recording}},
             {},
             nullptr,
             SIGTERM,
             [&](double seconds) {
               return FileHolds(recording, kRecordedBytesPerSecond) || seconds > 10.0;
             }});
  EXPECT_EQ(run.exitStatus, 0);
  const std::vector<std::int16_t> samples = ReadRecording(recording);
  const size_t samplesASecond = kRecordedBytesPerSecond / sizeof(std::int16_t);
  ASSERT_GE(samples.size(), samplesASecond) << "a second of sound";
  int loudest = 0;
  for (std::int16_t sample : samples) loudest = std::max(loudest, std::abs(int{sample}));
  // The music plays at a fifth of full volume; a hundredth of full scale is far below it.
  EXPECT_GT(loudest, 32767 / 100);
}

// The volumes are percents of the game's own: at 50 the music, and the effects (here the bomb's
// beeps of Mission 2, with the music at 0), reach half the loudness they reach by default in what
// SDL's disk audio driver records. Each recording is read from its first sound on, when the
// game's first tick started it, so the same stretch of sound is compared.
TEST(Programs, AVolumeOfFiftyHalvesWhatIsHeard) {
  constexpr long kRecordSeconds = 2;  // the first tick comes well within the first
  constexpr size_t kCompared = kRecordedBytesPerSecond / sizeof(std::int16_t);  // a second
  struct Case {
    const char* what;
    const char* program;
    std::vector<const char*> byDefault, halved;
  };
  const Case cases[] = {
      {"the music", VOIDFALL_OUTPOSTS_PROGRAM, {}, {"--music-volume", "50"}},
      {"the effects",
       VOIDFALL_PROGRAM,
       {"--music-volume", "0"},
       {"--music-volume", "0", "--effects-volume=50"}},
  };
  // The loudest sample in a second of the recording from its first sound on; -1 for none.
  auto loudest = [&](const char* program, const std::vector<const char*>& arguments) {
    TemporaryFolder folder;
    const std::string recording = folder.File("sound.raw");
    Launch launch{program,
                  {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", recording}},
                  {},
                  nullptr,
                  SIGTERM,
                  [&](double seconds) {
                    return FileHolds(recording, kRecordSeconds * kRecordedBytesPerSecond) ||
                           seconds > 20.0;
                  }};
    launch.arguments = arguments;
    const ProgramRun run = RunProgram(launch);
    EXPECT_EQ(run.output, kStartupLines);
    const std::vector<std::int16_t> samples = ReadRecording(recording);
    size_t first = 0;
    while (first < samples.size() && samples[first] == 0) ++first;
    if (first + kCompared > samples.size()) return -1;
    int most = 0;
    for (size_t i = first; i < first + kCompared; ++i) {
      most = std::max(most, std::abs(int{samples[i]}));
    }
    return most;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int full = loudest(c.program, c.byDefault);
    const int half = loudest(c.program, c.halved);
    ASSERT_GT(full, 32767 / 100) << "heard at all";
    ASSERT_GT(half, 0) << "heard at half the volume";
    EXPECT_NEAR(static_cast<double>(half) / full, 0.5, 0.05) << half << " of " << full;
  }
}

// The loop rests between ticks: over three seconds of play the game draws one frame for each tick
// and keeps the processor busy for two or three hundredths of the time, with the sanitizers too.
// A loop that spins draws many frames a tick, and a loop that waits by spinning takes all of a
// core, or what a loaded machine leaves of one: more than the bound with up to a dozen busy
// programs on two cores.
TEST(Programs, TheGameRestsBetweenTicks) {
  constexpr double kPlaySeconds = 3.0;
  constexpr double kBusiest = 0.15;  // processor seconds a second
  TemporaryFolder folder;
  const std::string reportFile = folder.File("report.txt");
  const ProgramRun run = RunProgram(Launch{VOIDFALL_PROGRAM,
                                           WithProbe({{"VOIDFALL_PROBE_REPORT", reportFile}}),
                                           {},
                                           nullptr,
                                           SIGTERM,
                                           [](double seconds) { return seconds >= kPlaySeconds; }});
  EXPECT_EQ(run.exitStatus, 0);
  std::map<std::string, double> report = ReadReport(reportFile);
  ASSERT_GT(report["ticks"], 0) << "no report, or no tick";
  EXPECT_LE(report["frames"], report["ticks"] * 1.25 + 2) << "frames against ticks";
  EXPECT_LT(report["play_cpu_seconds"], kBusiest * report["play_wall_seconds"])
      << "processor seconds against seconds of play";
}

// A start-up call that fails is reported with SDL's error, stops the start-up there and ends the
// program with status 1, or 2 for the font library, which fails inside the level's set-up. The
// audio is started before the window, so a program without sound never opens one.
TEST(Programs, EachStartUpFailureIsReportedAndEndsTheProgram) {
  struct Case {
    const char* call;
    const char* output;
    int exitStatus;
    int windows;  // opened
  };
  const Case cases[] = {
      {"SDL_Init",
       "Initializing SDL.\nCould not initialize SDL: SDL_Init refused by the probe.\n", 1, 0},
      {"Mix_OpenAudio",
       "Initializing SDL.\nWarning: Couldn't set 44100 Hz 16-bit audio\n"
       "- Reason: Mix_OpenAudio refused by the probe\n",
       1, 0},
      {"SDL_SetVideoMode",
       "Initializing SDL.\nUnable to set 640x480 video: SDL_SetVideoMode refused by the probe\n", 1,
       0},
      {"TTF_Init",
       "Initializing SDL.\nInitializing Engine.\nTTF_Init: TTF_Init refused by the probe\n", 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    TemporaryFolder folder;
    const std::string reportFile = folder.File("report.txt");
    const ProgramRun run = RunProgram(Launch{
        VOIDFALL_PROGRAM,
        WithProbe({{"VOIDFALL_PROBE_FAIL", c.call}, {"VOIDFALL_PROBE_REPORT", reportFile}}),
        {}});
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(run.exitStatus, c.exitStatus);
    EXPECT_FALSE(run.hung);
    std::map<std::string, double> report = ReadReport(reportFile);
    ASSERT_EQ(report.count("windows"), 1u) << "no report";
    EXPECT_EQ(report["windows"], c.windows);
  }
}

// The flips wait for the display's refresh, so a frame never tears: the program sets the
// compatibility layer's setting for it before the window opens, where the layer reads it, and
// keeps a value the player has set.
TEST(Programs, EachOpensItsWindowWithTheFlipWaitingForTheDisplay) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> set;
    std::vector<const char*> unset;
    double syncAtWindow;
  };
  const Case cases[] = {
      {"left to the game", {}, {"SDL12COMPAT_SYNC_TO_VBLANK"}, 1},
      {"set off by the player", {{"SDL12COMPAT_SYNC_TO_VBLANK", "0"}}, {}, 0},
  };
  for (const char* program : kPrograms) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << program << ", " << c.name);
      TemporaryFolder folder;
      const std::string reportFile = folder.File("report.txt");
      auto settings = c.set;
      settings.push_back({"VOIDFALL_PROBE_REPORT", reportFile});
      const ProgramRun run =
          RunProgram(Launch{program, WithProbe(settings), c.unset, nullptr, SIGTERM});
      EXPECT_EQ(run.exitStatus, 0);
      std::map<std::string, double> report = ReadReport(reportFile);
      ASSERT_EQ(report["windows"], 1) << "no report, or no window";
      EXPECT_EQ(report["sync_to_vblank"], c.syncAtWindow);
    }
  }
}

namespace {
// The arcade played by the probe: the plasma gun fired at one point from the first tick on, which
// destroys an asteroid early and nothing more before the idle ship is lost.
constexpr const char* kAim = "504,164";
constexpr int kAimX = 504, kAimY = 164;
constexpr int kQuitTick = 150;

// The score of that run at tick `ticks`, or when the ship is lost (ticks 0), played by the real
// engine in this process.
int AimedArcadeScore(int ticks) {
  StartHeadlessSdl();
  CGameHarness game(kStateArcade);
  game.Frame();  // the first tick, before the probe's events are read
  game.Key(SDLK_2, true);
  game.Button(true, kAimX, kAimY);
  for (int tick = 2; ticks == 0 ? !game.GameOver() : tick <= ticks; ++tick) game.Tick();
  return g_score;
}

}  // namespace

// However the arcade run ends, its score is kept: the quit keys and the close request, the
// termination signals, and the loss of the ship, which keeps it at once (the program is then
// killed, so no shutdown could have written it).
TEST(Programs, TheArcadeKeepsItsBestWhicheverWayTheRunEnds) {
  const int score = AimedArcadeScore(kQuitTick);
  ASSERT_GT(score, 0) << "the aimed run scores by tick " << kQuitTick;
  ASSERT_EQ(AimedArcadeScore(0), score) << "and no more before the ship is lost";
  struct Case {
    const char* way;    // pushed by the probe at kQuitTick
    int signal;         // sent when the probe's mark or the best file appears
    bool afterTheLoss;  // the signal waits for the best file
  };
  const Case cases[] = {
      {"escape", 0, false},     {"q", 0, false},         {"close", 0, false},
      {nullptr, SIGTERM, false}, {nullptr, SIGINT, false}, {nullptr, SIGHUP, false},
      {nullptr, SIGKILL, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.way ? c.way : "signal ") << c.signal);
    DataHome home;
    const std::string mark = home.Path() + "/mark";
    std::vector<std::pair<std::string, std::string>> settings = {
        {"XDG_DATA_HOME", home.Path()},
        {"VOIDFALL_PROBE_AIM", kAim},
        {"VOIDFALL_PROBE_AT_TICK", std::to_string(kQuitTick)},
        {"VOIDFALL_PROBE_MARK", mark}};
    if (c.way) settings.push_back({"VOIDFALL_PROBE_QUIT", c.way});
    const std::string bestFile = home.BestFile();
    const ProgramRun run = RunProgram(Launch{
        VOIDFALL_ARCADE_PROGRAM, WithProbe(settings), {}, nullptr, c.signal,
        [&](double) {
          return c.afterTheLoss ? FileHolds(bestFile, 1) : FileHolds(mark, 0);
        }});
    EXPECT_FALSE(run.hung);
    EXPECT_EQ(run.exitStatus, c.signal == SIGKILL ? -1 : 0);
    EXPECT_EQ(run.output, kStartupLines);
    EXPECT_EQ(home.Best(), std::to_string(score) + "\n");
  }
}

// The best the arcade finds is replaced only by a higher score, a damaged one is named in a line
// and replaced, and a mission keeps nothing at all.
TEST(Programs, TheArcadeReplacesItsBestOnlyByAHigherScoreAndTheMissionsKeepNone) {
  const int score = AimedArcadeScore(kQuitTick);
  ASSERT_GT(score, 0);
  const std::string scored = std::to_string(score) + "\n";
  struct Case {
    const char* program;
    const char* before;  // nullptr: no file
    std::string line;    // said between the start-up lines, after the file's path
    std::string after;   // "": no file, nor its folder
  };
  const Case cases[] = {
      {VOIDFALL_ARCADE_PROGRAM, "1\n", "", scored},
      {VOIDFALL_ARCADE_PROGRAM, "100000\n", "", "100000\n"},
      {VOIDFALL_ARCADE_PROGRAM, "lots\n",
       " is not a number; it counts as 0 and will be replaced.\n", scored},
      {VOIDFALL_OUTPOSTS_PROGRAM, nullptr, "", ""},
      {VOIDFALL_PROGRAM, nullptr, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.program << ", " << (c.before ? c.before : "no file"));
    DataHome home;
    if (c.before) {
      std::filesystem::create_directories(home.Path() + "/voidfall");
      std::ofstream(home.BestFile()) << c.before;
    }
    const ProgramRun run = RunProgram(Launch{
        c.program,
        WithProbe({{"XDG_DATA_HOME", home.Path()},
                   {"VOIDFALL_PROBE_AIM", kAim},
                   {"VOIDFALL_PROBE_AT_TICK", std::to_string(kQuitTick)},
                   {"VOIDFALL_PROBE_QUIT", "escape"}}),
        {}});
    EXPECT_EQ(run.exitStatus, 0);
    const std::string said =
        c.line.empty() ? "" : "The best score in " + home.BestFile() + c.line;
    EXPECT_EQ(run.output,
              "Initializing SDL.\nInitializing Engine.\n" + said + "Done Initializing.\n");
    if (c.after.empty()) {
      EXPECT_FALSE(std::filesystem::exists(home.Path() + "/voidfall"));
    } else {
      EXPECT_EQ(home.Best(), c.after);
    }
  }
}

// What the player sees of it: the arcade's window shows the best it found under the score.
TEST(Programs, TheArcadeShowsTheBestItFoundUnderTheScore) {
  ASSERT_EQ(TTF_Init(), 0);
  DataHome home;
  std::filesystem::create_directories(home.Path() + "/voidfall");
  std::ofstream(home.BestFile()) << "120\n";
  const std::string snapshot = home.Path() + "/frame.ppm";
  const ProgramRun run = RunProgram(Launch{
      VOIDFALL_ARCADE_PROGRAM,
      WithProbe({{"XDG_DATA_HOME", home.Path()}, {"VOIDFALL_PROBE_SNAPSHOT", snapshot}}), {},
      nullptr, SIGTERM,
      [&](double seconds) { return FileHolds(snapshot, 1) || seconds > 10.0; }});
  EXPECT_EQ(run.exitStatus, 0);
  const Snapshot window(snapshot);
  ASSERT_TRUE(window.Loaded()) << "the window was not flipped 20 times";
  auto pixel = [&](int x, int y) { return window.Pixel(x, y); };
  EXPECT_TRUE(ShowsText(pixel, 16, "0", 0xFFFFFF, 50, 50));
  EXPECT_TRUE(ShowsText(pixel, 16, "Best: 120", 0xFFFFFF, 50, 70));
  EXPECT_EQ(home.Best(), "120\n");
  TTF_Quit();
}
