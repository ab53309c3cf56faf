#include "render/display_check.h"

// The browser's page is the display, and it is there whenever the game runs.
bool DisplayAnswers(bool, char*, std::size_t) { return true; }
