#include "render/text_line.h"

#include <SDL.h>

#include <cstdint>

#include "render/picture.h"

CPicture* LinePicture(SDL_Surface* rendered) {
  // A solid rendering is an 8-bit picture whose colour 0 is its background.
  const SDL_Color background = rendered->format->palette->colors[0];
  const std::uint32_t key = (background.r << 16) | (background.g << 8) | background.b;
  return new CPicture(rendered, true, key);
}
