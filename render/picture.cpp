#include "render/picture.h"

#include <SDL.h>
#include <SDL_image.h>

void LoadPicture(SDL_Surface*& picture, const char* file) {
  FreePicture(picture);
  picture = IMG_Load(file);
}

void LoadKeyedPicture(SDL_Surface*& picture, const char* file, std::uint32_t key) {
  LoadPicture(picture, file);
  if (picture) SDL_SetColorKey(picture, SDL_SRCCOLORKEY, key);
}

void FreePicture(SDL_Surface*& picture) {
  if (picture) SDL_FreeSurface(picture);
  picture = nullptr;
}
