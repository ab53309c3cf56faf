#include "app/launch_options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    } else {
      std::printf("Ignoring the unknown option \"%s\" (--help lists the options).\n", option);
    }
  }
  return options;
}

void PrintHelp(const char* program) {
  const char* slash = std::strrchr(program, '/');
  std::printf(
      "Usage: %s [--scale N|auto] [--fullscreen]\n"
      "\n"
      "  --scale N      the window N times the game's 640 by 480 (N from 1 to %d), every pixel\n"
      "                 a square block; auto: the largest that fits the desktop. Also\n"
      "                 VOIDFALL_SCALE=N; the command line wins.\n"
      "  --fullscreen   start filling the screen, the picture centred between black bars\n"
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
