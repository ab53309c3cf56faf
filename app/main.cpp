// One of the four programs; they differ only in the game state they start in, which the build
// sets as VOIDFALL_START_STATE, by its name (cmake/voidfall_game.cmake holds the table).
#include <cstdio>

#include "app/game_main.h"
#include "app/launch_options.h"
#include "rules/state_numbers.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/web_page.h"

// A page's run may end by the page being closed, without the game's shutdown: the page calls this
// as it is hidden, so what the player changed in play is written back first (web/page.js).
extern "C" EMSCRIPTEN_KEEPALIVE void voidfall_keep_settings() { KeepSettingsChangedInPlay(); }
#endif

int main(int argc, char** argv) {
  // Diagnostic lines go out as they are written, also when standard output is a pipe or file;
  // this must come before the first line is written.
  setvbuf(stdout, nullptr, _IOLBF, 0);
  const LaunchOptions options = ReadLaunchOptions(argc, argv, LoadSettings());
  if (options.showHelp) {
    PrintHelp(argv[0]);
    return 0;
  }
#ifdef __EMSCRIPTEN__
  // In a browser the run's end is no process's end: the page is told, and keeps the last frame.
  const int status = RunGame(platform::StartState(VOIDFALL_START_STATE), options);
  platform::ShowRunEnded(status);
  return status;
#else
  return RunGame(VOIDFALL_START_STATE, options);
#endif
}
