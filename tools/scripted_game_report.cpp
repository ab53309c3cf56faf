// Plays the scripted game (tests/support/scripted_game.h) in each start state and prints its
// digests, a line per window of ticks. Two builds that print the same lines play alike, frame for
// frame and number for number. Run it from the game folder (build/game):
//   SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ../tools/scripted_game_report [TICKS [WINDOW]]
#include <cstdio>
#include <cstdlib>

#include "tests/support/scripted_game.h"

int main(int argc, char** argv) {
  const int ticks = argc > 1 ? std::atoi(argv[1]) : 3000;
  const int window = argc > 2 ? std::atoi(argv[2]) : 250;
  if (ticks <= 0 || window <= 0) {
    std::fprintf(stderr, "usage: scripted_game_report [TICKS [WINDOW]]\n");
    return 2;
  }
  for (int state : {0, 4, 5, 6, 11, 12}) {
    std::fputs(ScriptedGameReport(state, ticks, window).c_str(), stdout);
  }
  return 0;
}
