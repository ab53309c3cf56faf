#pragma once

#include <gtest/gtest.h>

#include <cstdint>

// Whether the window shows `text` as the game's font draws it at `points` in `colour`, with the
// rendered line's top-left corner at window (x, y): every pixel of the glyphs must have the colour.
// The game renders its lines the same way, so the comparison is exact.
::testing::AssertionResult ShowsText(int points, const char* text, std::uint32_t colour, int x,
                                     int y);

// The line skip of the game's font at `points`: how far apart two lines of it stand.
int FontLineSkip(int points);
