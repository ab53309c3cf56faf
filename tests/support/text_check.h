#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

// Whether the window shows `text` as the game's font draws it at `points` in `colour`, with the
// rendered line's top-left corner at window (x, y): every pixel of the glyphs must have the colour.
// The game renders its lines the same way, so the comparison is exact.
::testing::AssertionResult ShowsText(int points, const char* text, std::uint32_t colour, int x,
                                     int y);

// The same for another picture of the window, such as one a real program saved: `pixel` gives
// its 0xRRGGBB at window (x, y). The font library must have been started.
::testing::AssertionResult ShowsText(const std::function<std::uint32_t(int, int)>& pixel,
                                     int points, const char* text, std::uint32_t colour, int x,
                                     int y);

// The line skip of the game's font at `points`: how far apart two lines of it stand.
int FontLineSkip(int points);
