// One of the three programs; they differ only in the game state they start in, which the build
// sets as VOIDFALL_START_STATE.
#include "app/game_main.h"

int main() { return RunGame(VOIDFALL_START_STATE); }
