#pragma once

#include <cstdint>

struct SDL_Surface;

// Pictures are loaded once, at set-up, by their file name in the folder the game runs in. A file
// that is missing leaves no picture, and a missing picture simply draws nothing.

// Colour keys: the colour of a picture that is not drawn.
constexpr std::uint32_t kBlackKey = 0x000000;
constexpr std::uint32_t kWhiteKey = 0xFFFFFF;

// Loads the picture into `picture`, freeing what it held before.
void LoadPicture(SDL_Surface*& picture, const char* file);
// The same, with `key` as the transparent colour.
void LoadKeyedPicture(SDL_Surface*& picture, const char* file, std::uint32_t key);
void FreePicture(SDL_Surface*& picture);
