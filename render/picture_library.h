#pragma once

#include <cstdint>

class CPicture;

// The game's pictures, read by file name from the folder the game runs in. Each file is read once,
// at set-up, and its picture is shared by everything that draws it (a hundred shots draw the same
// two). A file that cannot be read is reported once and leaves no picture: whatever draws it draws
// nothing.

// Colour keys, 0xRRGGBB: the colour of a picture that is not drawn.
constexpr std::uint32_t kBlackKey = 0x000000;
constexpr std::uint32_t kWhiteKey = 0xFFFFFF;

// The opaque picture in `file`, or nullptr.
const CPicture* Picture(const char* file);
// The picture in `file` with `key` as its transparent colour, or nullptr. A file is asked for
// always with the same key or always without one.
const CPicture* KeyedPicture(const char* file, std::uint32_t key);

// Frees every picture read so far; the next request reads its file again. Nothing may hold a
// picture across this call.
void ReleasePictures();
