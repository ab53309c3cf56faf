#pragma once

#include <cstdint>

struct SDL_Surface;

// Starts the real SDL, the mixer and the 640 by 480 window once per test program, on the dummy
// drivers the test harness selects, and loads the game's sounds and fonts from the folder the
// tests run in. Later calls do nothing.
void StartHeadlessSdl();

// The window's pixel at (x, y) as 0xRRGGBB.
std::uint32_t ScreenPixel(int x, int y);

// Blits a picture onto the window with SDL's own blit, which honours the picture's colour key:
// what the game's drawing is compared with.
void SdlBlit(SDL_Surface* picture, int x, int y);

// Puts the state that a fresh program starts with back: the random generator, the play field's
// globals, the input levels and the game state.
void ResetGameGlobals(int state);
