#pragma once

// Where the game's window stands on the desktop: the top-left corner of its frame, the window
// manager's decorations included, in the desktop's pixels. False where it cannot be read, as on a
// video driver that shows no X window.
bool ReadWindowPlace(int* x, int* y);

// Asks the window manager to put the game's window with its frame's top-left corner at (x, y).
void PutWindowAt(int x, int y);
