// One of the three programs; they differ only in the game state they start in, which the build
// sets as VOIDFALL_START_STATE.
#include "app/game_main.h"

#ifdef __EMSCRIPTEN__
#include "platform/web_page.h"

// In a browser the run's end is no process's end: the page is told, and keeps the last frame.
int main() {
  const int status = RunGame(platform::StartState(VOIDFALL_START_STATE));
  platform::ShowRunEnded(status);
  return status;
}
#else
int main() { return RunGame(VOIDFALL_START_STATE); }
#endif
