#include "app/launch_options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "render/window.h"

namespace {
// Larger windows than 8 times 640 by 480 fit no screen made today.
constexpr int kLargestScale = 8;

// The scale `text` names, or -1 when it names none.
int ScaleOf(const char* text) {
  if (std::strcmp(text, "auto") == 0) return CWindow::kAutoScale;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 1 || value > kLargestScale) return -1;
  return static_cast<int>(value);
}

// Sets the scale from `text`, or says in one line why it cannot and keeps the default.
void TakeScale(const char* text, const char* named, LaunchOptions& options) {
  const int scale = ScaleOf(text);
  if (scale >= 0) {
    options.scale = scale;
    return;
  }
  std::printf("Ignoring the scale %s \"%s\": it is a whole number from 1 to %d, or auto; "
              "using 1.\n",
              named, text, kLargestScale);
  options.scale = 1;
}

// A relative file named on the command line of a launcher, which runs the game in its data folder,
// is the player's file in the folder the launcher was started from: the launcher says which.
const char* FromCallersFolder(const char* file, std::string& storage) {
  const char* folder = std::getenv("VOIDFALL_CALLER_DIR");
  if (!file || file[0] == '/' || !folder || folder[0] != '/') return file;
  storage = std::string(folder) + "/" + file;
  return storage.c_str();
}

// Whether `option` is `name`, which takes the next argument as a file: it is kept in `*file`, or
// a missing one is named in one line.
bool TakesFile(const char* option, const char* name, int argc, const char* const* argv, int* i,
               const char** file) {
  if (std::strcmp(option, name) != 0) return false;
  if (*i + 1 < argc) {
    *file = argv[++*i];
  } else {
    std::printf("Ignoring %s without a file.\n", name);
  }
  return true;
}
}  // namespace

LaunchOptions ReadLaunchOptions(int argc, const char* const* argv) {
  LaunchOptions options;
  const char* fromEnvironment = std::getenv("VOIDFALL_SCALE");
  if (fromEnvironment && *fromEnvironment) TakeScale(fromEnvironment, "VOIDFALL_SCALE", options);

  constexpr const char kScaleIs[] = "--scale=";
  for (int i = 1; i < argc; ++i) {
    const char* option = argv[i];
    if (std::strcmp(option, "--scale") == 0) {
      if (i + 1 < argc) {
        TakeScale(argv[++i], "--scale", options);
      } else {
        std::printf("Ignoring --scale without a value; using 1.\n");
        options.scale = 1;
      }
    } else if (std::strncmp(option, kScaleIs, sizeof kScaleIs - 1) == 0) {
      TakeScale(option + sizeof kScaleIs - 1, "--scale", options);
    } else if (std::strcmp(option, "--fullscreen") == 0) {
      options.fullscreen = true;
    } else if (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0) {
      options.showHelp = true;
    } else if (TakesFile(option, "--record", argc, argv, &i, &options.recordPath) ||
               TakesFile(option, "--replay", argc, argv, &i, &options.replayPath)) {
      // The file is kept, or its absence named.
    } else if (TakesFile(option, "--timedemo", argc, argv, &i, &options.replayPath)) {
      options.timedemo = true;
    } else if (std::strcmp(option, "--verify") == 0) {
      options.verify = true;
    } else {
      std::printf("Ignoring the unknown option \"%s\" (--help lists the options).\n", option);
    }
  }
  static std::string recordPath, replayPath;
  options.recordPath = FromCallersFolder(options.recordPath, recordPath);
  options.replayPath = FromCallersFolder(options.replayPath, replayPath);
  if (options.verify && !options.replayPath) {
    std::printf("Ignoring --verify without --replay FILE.\n");
    options.verify = false;
  }
  if (options.recordPath && options.replayPath) {
    std::printf("Ignoring --record while a replay plays.\n");
    options.recordPath = nullptr;
  }
  return options;
}

void PrintHelp(const char* program) {
  const char* slash = std::strrchr(program, '/');
  std::printf(
      "Usage: %s [--scale N|auto] [--fullscreen] [--record FILE]\n"
      "       [--replay FILE [--verify]] [--timedemo FILE]\n"
      "\n"
      "  --scale N      the window N times the game's 640 by 480 (N from 1 to %d), every pixel\n"
      "                 a square block; auto: the largest that fits the desktop. Also\n"
      "                 VOIDFALL_SCALE=N; the command line wins.\n"
      "  --fullscreen   start filling the screen, the picture centred between black bars\n"
      "  --record FILE  record the run to FILE as it is played\n"
      "  --replay FILE  watch a recorded run: P pauses, a held Tab fast-forwards,\n"
      "                 Esc or Q ends it\n"
      "  --verify       with --replay: play it unseen as fast as possible, say whether it\n"
      "                 ended as recorded (exit 0; 1: it went otherwise; 2: no replay of\n"
      "                 this program)\n"
      "  --timedemo FILE  play a recorded run drawn as fast as possible; print ticks and\n"
      "                 frames a second\n"
      "  --help         print this and quit\n"
      "\n"
      "Keys, by their place on the keyboard (named as on a US keyboard):\n"
      "  W A S D        thrust up, left, down, right\n"
      "  mouse          aim; any button fires\n"
      "  1 / 2          freeze gun / plasma gun\n"
      "  Space          move on from the title and the briefings\n"
      "  P or Pause     pause and go on (minimising the window pauses too)\n"
      "  M              music off and on; the effects and the bomb's beeps play on\n"
      "  F11, Alt+Enter fullscreen and back\n"
      "  Esc or Q       quit\n"
      "\n"
      "A gamepad found at start-up plays too: the left stick thrusts, the right stick aims, the\n"
      "right trigger or A fires, Start pauses, Back held a second quits (man voidfall).\n",
      slash ? slash + 1 : program, kLargestScale);
}
