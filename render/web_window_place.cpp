#include "render/window_place.h"

// The page places the canvas; the game has no window of its own to place.
bool ReadWindowPlace(int*, int*) { return false; }

void PutWindowAt(int, int) {}
