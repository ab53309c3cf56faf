// bare_window: the least a full-window SDL 1.2 program does, for the benchmark to measure the
// game against: it opens the game's window, then fills and flips it until it is asked to quit,
// with the flip paced by the display as the game's is.
#include <SDL.h>

#include <cstdlib>

int main() {
  setenv("SDL12COMPAT_SYNC_TO_VBLANK", "1", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Surface* screen = SDL_SetVideoMode(640, 480, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
  if (!screen) return 1;
  Uint32 colour = 0;
  for (bool quit = false; !quit;) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) quit |= event.type == SDL_QUIT;
    SDL_FillRect(screen, nullptr, colour++ & 0xFF);
    SDL_Flip(screen);
  }
  SDL_Quit();
  return 0;
}
