// What a player may choose about the window and the keyboard, tried on the real program in a real
// window on a private X server, on both SDL 1.2 libraries: a window shown larger by a whole scale,
// fullscreen under a window manager, keyboards of other layouts, and the fullscreen and the music
// that one run keeps for the next.
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/private_x_server.h"
#include "tests/support/program_window.h"
#include "tests/support/sdl_libraries.h"
#include "tests/support/test_child.h"
#include "tests/support/text_check.h"
#include "tests/support/window_frames.h"

namespace {
using std::chrono::milliseconds;
using Frame = ProgramWindow::Frame;

// Long enough for the plasma gun to fire several times, had the click been taken.
constexpr milliseconds kNoShotWithin(1000);
// How long a key that shows nothing of its own is held: a dozen ticks.
constexpr milliseconds kHoldFor(300);

constexpr int kFrameWidth = 640, kFrameHeight = 480;
constexpr std::uint32_t kWhite = 0xFFFFFF;
// A shift of the field this large, in the frame's pixels, is the ship's flight, not noise.
constexpr int kClearShift = 8;

// Mission 1's lines, which its program shows from its first frame.
bool ShowsMissionOne(const Frame& frame) {
  auto pixel = [&](int x, int y) { return frame.Pixel(x, y); };
  return ShowsText(pixel, 16, "Mission 1", kWhite, 50, 430) &&
         ShowsText(pixel, 16, "Task: Destroy the four outposts indicated on the radar.", kWhite,
                   50, 450);
}

// The frame the game drew, read back from a window that shows it `scale` times larger with its
// top-left corner at (left, top): the top-left pixel of each block. Empty when the window is too
// small for it, or when any block holds more than one colour.
Frame FrameIn(const Frame& window, int scale, int left, int top) {
  Frame frame;
  if (window.width < left + kFrameWidth * scale || window.height < top + kFrameHeight * scale) {
    return frame;
  }
  frame.width = kFrameWidth;
  frame.height = kFrameHeight;
  frame.pixels.resize(kFrameWidth * kFrameHeight);
  for (int y = 0; y < kFrameHeight; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) {
      const std::uint32_t colour = window.Pixel(left + x * scale, top + y * scale);
      for (int by = 0; by < scale; ++by) {
        for (int bx = 0; bx < scale; ++bx) {
          if (window.Pixel(left + x * scale + bx, top + y * scale + by) != colour) return Frame();
        }
      }
      frame.pixels[y * kFrameWidth + x] = colour;
    }
  }
  return frame;
}

// A window manager on the server, as a desktop has, for as long as the object lives.
class WindowManager {
 public:
  explicit WindowManager(const PrivateXServer& server) {
    const pid_t test = getpid();
    m_pid = fork();
    if (m_pid == 0) {
      EndWithTheTest(test, SIGTERM);
      setenv("DISPLAY", server.Name().c_str(), 1);
      execlp("openbox", "openbox", static_cast<char*>(nullptr));
      _exit(127);
    }
    // The manager takes over the screen before it maps any window of its own; a program started
    // before would not be managed. Its running is seen from the property it sets on the root.
    usleep(500 * 1000);
  }
  ~WindowManager() {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      waitpid(m_pid, nullptr, 0);
    }
  }
  bool Running() const { return m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0; }

 private:
  pid_t m_pid = -1;
};

class WindowChoicesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(TTF_Init(), 0); }
  void TearDown() override {
    if (TTF_WasInit()) TTF_Quit();
  }
};

// A fresh folder for a player's settings, removed when done.
class ConfigHome {
 public:
  ConfigHome() {
    char path[] = "/tmp/voidfall_config_XXXXXX";
    if (mkdtemp(path)) m_path = path;
  }
  ~ConfigHome() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  ConfigHome(const ConfigHome&) = delete;
  ConfigHome& operator=(const ConfigHome&) = delete;
  const std::string& Path() const { return m_path; }
  std::string Settings() const {
    std::ifstream in(m_path + "/voidfall/settings");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::string m_path;
};

// The loudest of the 16-bit samples SDL's disk audio driver recorded into `path` once it holds
// `seconds` of sound; -1 when it never does within the limit.
int LoudestOnceRecorded(const std::string& path, double seconds) {
  constexpr long kBytesPerSecond = 44100 * 2 * 2;  // stereo 16-bit frames at 44.1 kHz
  const auto bytes = static_cast<std::uintmax_t>(seconds * kBytesPerSecond);
  const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  std::error_code error;
  while (std::filesystem::file_size(path, error) < bytes || error) {
    if (std::chrono::steady_clock::now() > deadline) return -1;
    std::this_thread::sleep_for(milliseconds(20));
  }
  std::ifstream in(path, std::ios::binary);
  int loudest = 0;
  std::int16_t sample;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
    loudest = std::max(loudest, std::abs(int{sample}));
  }
  return loudest;
}

// Holds a key, by its X name, until `shows` holds for the window.
bool HoldUntilShown(ProgramWindow& game, const char* key,
                    const std::function<bool(const Frame&)>& shows) {
  game.Key(key, true);
  const bool shown = game.WaitUntilShown(shows, kSeeLimit);
  game.Key(key, false);
  return shown;
}
}  // namespace

// The window N times the frame: every pixel of the frame a crisp N by N block, and the pointer
// at the window's last pixel is the frame's last, (639, 479), so a shot fired there flies down to
// the right. --scale N, VOIDFALL_SCALE, and auto on three desktops (1080p, 1440p, 4K); a scale
// whose window would run off the desktop is lowered to the largest that fits, in one line.
TEST_F(WindowChoicesTest, AScaledWindowShowsTheFrameInBlocksAndMapsThePointerBack) {
  struct Case {
    int screenWidth, screenHeight;
    std::vector<std::string> arguments;
    const char* environment;  // VOIDFALL_SCALE
    int scale;
    const char* said;  // before the start-up lines that follow the first
  };
  const Case cases[] = {
      {3840, 2160, {}, nullptr, 1, ""},
      {3840, 2160, {"--scale", "2"}, nullptr, 2, ""},
      {3840, 2160, {"--scale", "3"}, nullptr, 3, ""},
      {3840, 2160, {}, "2", 2, ""},
      {1920, 1080, {"--scale", "auto"}, nullptr, 1, ""},
      {2560, 1440, {"--scale", "auto"}, nullptr, 2, ""},
      {3840, 2160, {"--scale", "auto"}, nullptr, 3, ""},
      {1920, 1080, {"--scale", "3"}, nullptr, 2,
       "The window at scale 3, 1920 by 1440, does not fit the desktop's 1920 by 1080; using "
       "scale 2.\n"},
      {2560, 1440, {}, "5", 3,
       "The window at scale 5, 3200 by 2400, does not fit the desktop's 2560 by 1440; using "
       "scale 3.\n"},
  };
  const KeyedPicture shot = LoadKeyedPicture("bullet.png");
  ASSERT_FALSE(shot.pixels.empty()) << "bullet.png";
  for (const SdlLibrary& library : SdlLibraries()) {
    for (const Case& c : cases) {
      std::string options;
      for (const std::string& argument : c.arguments) options += argument + " ";
      SCOPED_TRACE(testing::Message() << library.name << ", " << c.screenWidth << "x"
                                      << c.screenHeight << ", " << options
                                      << (c.environment ? "VOIDFALL_SCALE=" : "")
                                      << (c.environment ? c.environment : ""));
      PrivateXServer server(c.screenWidth, c.screenHeight);
      if (!server.Running()) {
        GTEST_SKIP() << "No X server for the real window: " << server.Failure();
      }
      ProgramWindow::Settings settings = RealWindowSettings(library);
      if (c.environment) settings.push_back({"VOIDFALL_SCALE", c.environment});
      ProgramWindow game(server, VOIDFALL_OUTPOSTS_PROGRAM, settings, c.arguments);
      ASSERT_TRUE(game.FindWindow(kStartLimit)) << game.Output();
      Frame window;
      EXPECT_TRUE(game.WaitUntilShown(
          [&](const Frame& shown) { return ShowsMissionOne(FrameIn(shown, c.scale, 0, 0)); },
          kStartLimit, &window))
          << "no frame in blocks of " << c.scale << "; the program said:\n"
          << game.Output();
      EXPECT_EQ(window.width, kFrameWidth * c.scale);
      EXPECT_EQ(window.height, kFrameHeight * c.scale);
      EXPECT_EQ(game.Output().rfind(std::string("Initializing SDL.\n") + c.said +
                                        "Initializing Engine.\n",
                                    0),
                0u)
          << game.Output();

      EXPECT_TRUE(HoldUntilShown(game, "2", [&](const Frame& shown) {
        const Frame frame = FrameIn(shown, c.scale, 0, 0);
        return !frame.pixels.empty() &&
               ShowsText([&](int x, int y) { return frame.Pixel(x, y); }, 16,
                         "Using: Plasma Gun", kWhite, 100, 20);
      })) << "2 picks the plasma gun";
      game.MovePointer(kFrameWidth * c.scale - 1, kFrameHeight * c.scale - 1);
      game.Button(1, true);
      EXPECT_TRUE(game.WaitUntilShown(
          [&](const Frame& shown) {
            const Frame frame = FrameIn(shown, c.scale, 0, 0);
            if (frame.pixels.empty()) return false;
            const auto at = FindPicture(frame, shot);
            return at.first > kFrameWidth / 2 + shot.width &&
                   at.second > kFrameHeight / 2 + shot.height;
          },
          kSeeLimit))
          << "a shot down to the right, towards the window's last pixel";
      game.Button(1, false);

      game.Key("Escape", true);
      game.Key("Escape", false);
      EXPECT_EQ(game.WaitForExit(kExitLimit), 0) << game.Output();
    }
  }
}

// Under a window manager, --fullscreen fills the 1080p screen with the frame at twice its size,
// centred between black bars; a click on a bar fires nothing; F11 brings the window back at its
// own size, and Alt+Enter fills the screen again.
TEST_F(WindowChoicesTest, FullscreenCentresThePictureIgnoresTheBarsAndTogglesBack) {
  constexpr int kScreenWidth = 1920, kScreenHeight = 1080;
  constexpr int kScale = 2, kLeft = 320, kTop = 60;
  PrivateXServer server(kScreenWidth, kScreenHeight);
  if (!server.Running()) GTEST_SKIP() << "No X server for the real window: " << server.Failure();
  WindowManager manager(server);
  if (!manager.Running()) GTEST_SKIP() << "No window manager: openbox could not start";
  const KeyedPicture shot = LoadKeyedPicture("bullet.png");
  ASSERT_FALSE(shot.pixels.empty()) << "bullet.png";

  for (const SdlLibrary& library : SdlLibraries()) {
    SCOPED_TRACE(library.name);
    ProgramWindow game(server, VOIDFALL_OUTPOSTS_PROGRAM, RealWindowSettings(library),
                       {"--fullscreen"});
    ASSERT_TRUE(game.FindWindow(kStartLimit)) << game.Output();
    game.WatchScreen(true);
    auto fills = [&](const Frame& shown) {
      return shown.width == kScreenWidth && shown.height == kScreenHeight &&
             shown.Pixel(0, 0) == 0 && shown.Pixel(kScreenWidth - 1, kScreenHeight - 1) == 0 &&
             shown.Pixel(kLeft - 1, kScreenHeight / 2) == 0 &&
             ShowsMissionOne(FrameIn(shown, kScale, kLeft, kTop));
    };
    EXPECT_TRUE(game.WaitUntilShown(fills, kStartLimit))
        << "the frame twice its size between black bars; the program said:\n"
        << game.Output();

    EXPECT_TRUE(HoldUntilShown(game, "2", [&](const Frame& shown) {
      const Frame frame = FrameIn(shown, kScale, kLeft, kTop);
      return !frame.pixels.empty() &&
             ShowsText([&](int x, int y) { return frame.Pixel(x, y); }, 16, "Using: Plasma Gun",
                       kWhite, 100, 20);
    })) << "2 picks the plasma gun";
    game.MovePointer(kLeft / 2, kScreenHeight / 2);
    game.Button(1, true);
    EXPECT_FALSE(game.WaitUntilShown(
        [&](const Frame& shown) {
          const Frame frame = FrameIn(shown, kScale, kLeft, kTop);
          return !frame.pixels.empty() && FindPicture(frame, shot).first >= 0;
        },
        kNoShotWithin))
        << "a click on the bar fired";
    game.Button(1, false);

    game.WatchScreen(false);
    EXPECT_TRUE(HoldUntilShown(game, "F11", [&](const Frame& shown) {
      return shown.width == kFrameWidth && shown.height == kFrameHeight &&
             ShowsMissionOne(shown);
    })) << "F11: the window at its own size again";
    game.WatchScreen(true);
    game.Key("Alt_L", true);
    EXPECT_TRUE(HoldUntilShown(game, "Return", fills)) << "Alt+Enter: the screen filled again";
    game.Key("Alt_L", false);

    game.Key("Escape", true);
    game.Key("Escape", false);
    EXPECT_EQ(game.WaitForExit(kExitLimit), 0) << game.Output();
  }
}

// On a French and a German keyboard the keys in the places of W A S D thrust (on the French one
// they are marked Z Q S D, and the one marked Q does not quit), and Esc quits. The keys are sent by
// their place, the X server's keycode.
TEST_F(WindowChoicesTest, TheThrustKeysAreReadByTheirPlaceOnEveryLayout) {
  constexpr unsigned kPlaceOfW = 25, kPlaceOfA = 38, kPlaceOfS = 39, kPlaceOfD = 40;
  for (const char* layout : {"fr", "de"}) {
    PrivateXServer server;
    if (!server.Running()) GTEST_SKIP() << "No X server for the real window: " << server.Failure();
    const std::string command =
        "setxkbmap -display " + server.Name() + " " + layout + " 2>/dev/null";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "setxkbmap cannot set a layout";
    for (const SdlLibrary& library : SdlLibraries()) {
      SCOPED_TRACE(testing::Message() << layout << ", " << library.name);
      ProgramWindow game(server, VOIDFALL_OUTPOSTS_PROGRAM, RealWindowSettings(library));
      ASSERT_TRUE(game.FindWindow(kStartLimit)) << game.Output();
      ASSERT_TRUE(game.WaitUntilShown(ShowsMissionOne, kStartLimit)) << game.Output();
      // Each thrust key, held until its flight shows: left and right move the field, up and
      // down only have to leave the game running.
      struct Thrust {
        unsigned place;
        int shiftSign;  // of the field's flow; 0 for the keys that fly up and down
      };
      for (const Thrust& thrust : {Thrust{kPlaceOfA, 1}, Thrust{kPlaceOfD, -1},
                                   Thrust{kPlaceOfW, 0}, Thrust{kPlaceOfS, 0}}) {
        SCOPED_TRACE(testing::Message() << "keycode " << thrust.place);
        const Frame before = game.Capture();
        game.KeyAt(thrust.place, true);
        if (thrust.shiftSign != 0) {
          int shift = 0;
          EXPECT_TRUE(game.WaitUntilShown(
              [&](const Frame& shown) {
                shift = StarShift(before, shown);
                return shift * thrust.shiftSign >= kClearShift;
              },
              kSeeLimit))
              << "the last shift was " << shift;
        } else {
          std::this_thread::sleep_for(kHoldFor);
        }
        game.KeyAt(thrust.place, false);
        EXPECT_TRUE(game.WaitUntilShown(ShowsMissionOne, kSeeLimit)) << "the game quit";
      }
      game.Key("Escape", true);
      game.Key("Escape", false);
      EXPECT_EQ(game.WaitForExit(kExitLimit), 0) << game.Output();
    }
  }
}

// The key marked Q quits by its letter where the world stands still, wherever the layout puts it:
// on a French keyboard it lies in the place of A and thrusts left in play, and once the game is
// over it quits; the key in the place of Q, marked A there, quits neither in play nor then.
TEST_F(WindowChoicesTest, TheKeyMarkedQQuitsOnceTheGameIsOverOnAFrenchKeyboard) {
  constexpr unsigned kPlaceOfQ = 24, kPlaceOfA = 38;
  // The idle ship of Mission 1 is lost to the enemies in about 300 ticks, eight seconds.
  constexpr milliseconds kLossLimit(40000);
  auto showsGameOver = [](const Frame& frame) {
    auto pixel = [&](int x, int y) { return frame.Pixel(x, y); };
    return static_cast<bool>(ShowsText(pixel, 32, "GAME OVER", 0x0000FF, 270, 225));
  };
  PrivateXServer server;
  if (!server.Running()) GTEST_SKIP() << "No X server for the real window: " << server.Failure();
  const std::string command = "setxkbmap -display " + server.Name() + " fr 2>/dev/null";
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "setxkbmap cannot set a layout";
  for (const SdlLibrary& library : SdlLibraries()) {
    SCOPED_TRACE(library.name);
    ProgramWindow game(server, VOIDFALL_OUTPOSTS_PROGRAM, RealWindowSettings(library));
    ASSERT_TRUE(game.FindWindow(kStartLimit)) << game.Output();
    ASSERT_TRUE(game.WaitUntilShown(ShowsMissionOne, kStartLimit)) << game.Output();
    for (unsigned place : {kPlaceOfQ, kPlaceOfA}) {
      game.KeyAt(place, true);
      game.KeyAt(place, false);
      std::this_thread::sleep_for(kHoldFor);
      EXPECT_TRUE(game.WaitUntilShown(ShowsMissionOne, kSeeLimit))
          << "keycode " << place << " quit the game in play";
    }
    ASSERT_TRUE(game.WaitUntilShown(showsGameOver, kLossLimit)) << game.Output();
    game.KeyAt(kPlaceOfQ, true);
    game.KeyAt(kPlaceOfQ, false);
    std::this_thread::sleep_for(kHoldFor);
    EXPECT_TRUE(game.WaitUntilShown(showsGameOver, kSeeLimit)) << "the key marked A quit the game";
    game.KeyAt(kPlaceOfA, true);
    game.KeyAt(kPlaceOfA, false);
    EXPECT_EQ(game.WaitForExit(kExitLimit), 0) << "the key marked Q: " << game.Output();
  }
}

// P in a window three times the frame's size, on a 4K screen, shows the pause screen in crisp
// blocks: the mission's goal and how to go on, white on the panel; P again goes on, the mission's
// own lines bright again at the foot of the field.
TEST_F(WindowChoicesTest, ThePauseScreenReadsInALargerWindow) {
  constexpr int kScale = 3;
  auto showsLine = [](const char* line, int x, int y) {
    return [=](const Frame& shown) {
      const Frame frame = FrameIn(shown, kScale, 0, 0);
      return !frame.pixels.empty() &&
             ShowsText([&](int px, int py) { return frame.Pixel(px, py); }, 16, line, kWhite, x,
                       y);
    };
  };
  const auto paused = [&](const Frame& shown) {
    return showsLine("Mission 2: Find the hidden bomb.", 40, 105)(shown) &&
           showsLine("Press P or Pause to go on (Start or Back on the pad).", 40, 385)(shown);
  };
  const auto playing = showsLine("Task: Find the hidden bomb.", 50, 450);
  PrivateXServer server(3840, 2160);
  if (!server.Running()) GTEST_SKIP() << "No X server for the real window: " << server.Failure();
  for (const SdlLibrary& library : SdlLibraries()) {
    SCOPED_TRACE(library.name);
    ProgramWindow game(server, VOIDFALL_PROGRAM, RealWindowSettings(library),
                       {"--scale", std::to_string(kScale)});
    ASSERT_TRUE(game.FindWindow(kStartLimit)) << game.Output();
    ASSERT_TRUE(game.WaitUntilShown(playing, kStartLimit)) << game.Output();
    EXPECT_TRUE(HoldUntilShown(game, "p", paused)) << "P shows the pause screen";
    EXPECT_FALSE(playing(game.Capture())) << "the field's own lines stand darkened";
    EXPECT_TRUE(HoldUntilShown(game, "p", playing)) << "P again goes on";
    game.Key("Escape", true);
    game.Key("Escape", false);
    EXPECT_EQ(game.WaitForExit(kExitLimit), 0) << game.Output();
  }
}

// F11 and M in one run are what the next run starts with: the screen filled and no music. The
// settings file between them says so. Mission 1 plays nothing but its music while the ship only
// waits, so a recording of the second run is silent.
TEST_F(WindowChoicesTest, FullscreenAndTheMusicChangedInPlayAreKeptForTheNextRun) {
  constexpr int kScreenWidth = 1920, kScreenHeight = 1080;
  constexpr int kScale = 2, kLeft = 320, kTop = 60;
  constexpr double kListenFor = 1.0;  // seconds
  PrivateXServer server(kScreenWidth, kScreenHeight);
  if (!server.Running()) GTEST_SKIP() << "No X server for the real window: " << server.Failure();
  WindowManager manager(server);
  if (!manager.Running()) GTEST_SKIP() << "No window manager: openbox could not start";
  auto fills = [&](const Frame& shown) {
    if (shown.width != kScreenWidth || shown.height != kScreenHeight) return false;
    const Frame frame = FrameIn(shown, kScale, kLeft, kTop);
    return !frame.pixels.empty() && ShowsMissionOne(frame);
  };

  for (const SdlLibrary& library : SdlLibraries()) {
    SCOPED_TRACE(library.name);
    ConfigHome home;
    const std::string recording = home.Path() + "/sound.raw";
    ProgramWindow::Settings settings = RealWindowSettings(library);
    settings.push_back({"XDG_CONFIG_HOME", home.Path()});
    settings.push_back({"SDL_AUDIODRIVER", "disk"});
    settings.push_back({"SDL_DISKAUDIOFILE", recording});
    {
      ProgramWindow game(server, VOIDFALL_OUTPOSTS_PROGRAM, settings);
      ASSERT_TRUE(game.FindWindow(kStartLimit)) << game.Output();
      ASSERT_TRUE(game.WaitUntilShown(ShowsMissionOne, kStartLimit)) << game.Output();
      EXPECT_GT(LoudestOnceRecorded(recording, kListenFor), 32767 / 100) << "the music plays";
      game.Key("m", true);
      std::this_thread::sleep_for(kHoldFor);
      game.Key("m", false);
      game.WatchScreen(true);
      EXPECT_TRUE(HoldUntilShown(game, "F11", fills)) << "F11 fills the screen";
      game.Key("Escape", true);
      game.Key("Escape", false);
      EXPECT_EQ(game.WaitForExit(kExitLimit), 0) << game.Output();
    }
    const std::string kept = home.Settings();
    EXPECT_NE(kept.find("\nfullscreen = on\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("\nmusic = off\n"), std::string::npos) << kept;

    std::remove(recording.c_str());
    ProgramWindow game(server, VOIDFALL_OUTPOSTS_PROGRAM, settings);
    ASSERT_TRUE(game.FindWindow(kStartLimit)) << game.Output();
    game.WatchScreen(true);
    EXPECT_TRUE(game.WaitUntilShown(fills, kStartLimit)) << "starts filling the screen";
    EXPECT_EQ(LoudestOnceRecorded(recording, kListenFor), 0) << "no music";
    game.Key("Escape", true);
    game.Key("Escape", false);
    EXPECT_EQ(game.WaitForExit(kExitLimit), 0) << game.Output();
  }
}

// Under a window manager, a window the player has moved stands where it stood when F11 brings
// it back from filling the screen.
TEST_F(WindowChoicesTest, BackFromFullscreenTheWindowStandsWhereItStood) {
  constexpr int kScreenWidth = 1920, kScreenHeight = 1080;
  // Where the player drags the window, away from every place a manager or a library picks.
  constexpr int kDraggedX = 700, kDraggedY = 400;
  // How far the window's first pixel may stand from where it was dragged: the frame's borders.
  constexpr int kDecorations = 64;
  PrivateXServer server(kScreenWidth, kScreenHeight);
  if (!server.Running()) GTEST_SKIP() << "No X server for the real window: " << server.Failure();
  WindowManager manager(server);
  if (!manager.Running()) GTEST_SKIP() << "No window manager: openbox could not start";

  for (const SdlLibrary& library : SdlLibraries()) {
    SCOPED_TRACE(library.name);
    ProgramWindow game(server, VOIDFALL_OUTPOSTS_PROGRAM, RealWindowSettings(library));
    ASSERT_TRUE(game.FindWindow(kStartLimit)) << game.Output();
    ASSERT_TRUE(game.WaitUntilShown(ShowsMissionOne, kStartLimit)) << game.Output();
    game.MoveTo(kDraggedX, kDraggedY);
    int x = -1, y = -1;
    auto placed = [&] {
      return game.Place(&x, &y) && x >= kDraggedX && x < kDraggedX + kDecorations &&
             y >= kDraggedY && y < kDraggedY + kDecorations;
    };
    const auto deadline = std::chrono::steady_clock::now() + kSeeLimit;
    while (!placed() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(milliseconds(20));
    }
    ASSERT_TRUE(placed()) << "the window was not moved; it stands at " << x << ", " << y;
    const int stoodX = x, stoodY = y;

    game.WatchScreen(true);
    EXPECT_TRUE(HoldUntilShown(game, "F11", [&](const Frame& shown) {
      const Frame frame = FrameIn(shown, 2, 320, 60);
      return shown.width == kScreenWidth && !frame.pixels.empty() && ShowsMissionOne(frame);
    })) << "F11: the screen filled";
    game.WatchScreen(false);
    // A player's next press comes a moment later, not in the same millisecond as the release.
    std::this_thread::sleep_for(kHoldFor);
    EXPECT_TRUE(HoldUntilShown(game, "F11", [&](const Frame& shown) {
      return shown.width == kFrameWidth && shown.height == kFrameHeight && ShowsMissionOne(shown);
    })) << "F11: the window at its own size again";
    // The manager may place the window a moment after it shows.
    auto standsWhereItStood = [&] { return game.Place(&x, &y) && x == stoodX && y == stoodY; };
    const auto settled = std::chrono::steady_clock::now() + kSeeLimit;
    while (!standsWhereItStood() && std::chrono::steady_clock::now() < settled) {
      std::this_thread::sleep_for(milliseconds(20));
    }
    EXPECT_TRUE(standsWhereItStood()) << "it stood at " << stoodX << ", " << stoodY
                                      << " and stands at " << x << ", " << y
                                      << "; the program said:\n"
                                      << game.Output();

    game.Key("Escape", true);
    game.Key("Escape", false);
    EXPECT_EQ(game.WaitForExit(kExitLimit), 0) << game.Output();
  }
}
