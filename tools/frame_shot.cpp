// Saves a frame of the real game, drawn headless, as a PNG: a quick look at a mission without a
// display. Run it from the game folder (build/game), where the data lies:
//   SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ../tools/frame_shot OUT.png STATE TICKS
//       [--at X,Y] [--aim X,Y] [--keys KEYS]
// --at puts the ship at world (X, Y) first; --aim holds the mouse button at window (X, Y);
// --keys holds keys for the whole run (any of w a s d 1 2).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bodies/player.h"
#include "tests/support/game_harness.h"

namespace {
bool ReadPair(const char* text, int* x, int* y) { return std::sscanf(text, "%d,%d", x, y) == 2; }

int Usage() {
  std::fprintf(stderr,
               "usage: frame_shot OUT.png STATE TICKS [--at X,Y] [--aim X,Y] [--keys KEYS]\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return Usage();
  const char* out = argv[1];
  const int state = std::atoi(argv[2]);
  const int ticks = std::atoi(argv[3]);

  CGameHarness game(state);
  for (int i = 4; i + 1 < argc; i += 2) {
    int x = 0, y = 0;
    if (!std::strcmp(argv[i], "--at") && ReadPair(argv[i + 1], &x, &y)) {
      game.Player().SetX(static_cast<float>(x));
      game.Player().SetY(static_cast<float>(y));
    } else if (!std::strcmp(argv[i], "--aim") && ReadPair(argv[i + 1], &x, &y)) {
      game.Button(true, x, y);
    } else if (!std::strcmp(argv[i], "--keys")) {
      for (const char* key = argv[i + 1]; *key; ++key) game.Key(static_cast<SDLKey>(*key), true);
    } else {
      return Usage();
    }
  }
  game.Tick(ticks);
  game.SaveFrame(out);
  std::printf("saved %s after %d ticks in state %d\n", out, ticks, state);
  return 0;
}
