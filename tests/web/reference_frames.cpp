// Draws the frames a browser test expects, with the native engine on the tests' manual clock:
// the browser test plays the same script in a page on its test clock and compares frame by frame.
//   reference_frames STATE SCRIPT OUT_FOLDER
// The game starts in STATE and runs its first frame (its first tick). Each line of SCRIPT is one
// step; "#" starts a comment:
//   key NAME down|up        NAME: w a s d 1 2 space
//   pointer X Y             the mouse moves to window (X, Y)
//   button down|up X Y      a mouse button at window (X, Y)
//   tick N                  N more frames, a tick each
//   frame NAME              writes OUT_FOLDER/NAME.rgb: 640 x 480 pixels, 3 bytes each (R, G, B)
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/game_harness.h"

namespace {
constexpr int kWidth = 640;
constexpr int kHeight = 480;

bool KeyNamed(const std::string& name, SDLKey* key) {
  if (name == "space") {
    *key = SDLK_SPACE;
  } else if (name.size() == 1 && std::strchr("wasd12", name[0])) {
    *key = static_cast<SDLKey>(name[0]);
  } else {
    return false;
  }
  return true;
}

bool WriteFrame(const CGameHarness& game, const std::string& path) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t pixel = game.Pixel(x, y);
      const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                    static_cast<unsigned char>(pixel >> 8),
                                    static_cast<unsigned char>(pixel)};
      std::fwrite(rgb, 1, sizeof rgb, out);
    }
  }
  return std::fclose(out) == 0;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: reference_frames STATE SCRIPT OUT_FOLDER\n");
    return 2;
  }
  std::ifstream script(argv[2]);
  if (!script) {
    std::fprintf(stderr, "reference_frames: cannot read %s\n", argv[2]);
    return 2;
  }
  CGameHarness game(std::atoi(argv[1]));
  game.Tick();  // the program's first frame
  std::string line;
  for (int number = 1; std::getline(script, line); ++number) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string step, a, b;
    int x = 0, y = 0, count = 0;
    SDLKey key = SDLK_UNKNOWN;
    if (!(words >> step)) continue;
    bool understood = true;
    if (step == "key" && words >> a >> b && KeyNamed(a, &key) && (b == "down" || b == "up")) {
      game.Key(key, b == "down");
    } else if (step == "pointer" && words >> x >> y) {
      game.MovePointer(x, y);
    } else if (step == "button" && words >> a >> x >> y && (a == "down" || a == "up")) {
      game.Button(a == "down", x, y);
    } else if (step == "tick" && words >> count && count > 0) {
      game.Tick(count);
    } else if (step == "frame" && words >> a) {
      understood = WriteFrame(game, std::string(argv[3]) + "/" + a + ".rgb");
    } else {
      understood = false;
    }
    if (!understood) {
      std::fprintf(stderr, "reference_frames: %s line %d: cannot do \"%s\"\n", argv[2], number,
                   line.c_str());
      return 1;
    }
  }
  return 0;
}
