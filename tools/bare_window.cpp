// bare_window: the least a full-window SDL 1.2 program does, for the benchmark to measure the
// game against: it opens the game's window, then fills and flips it until it is asked to quit,
// with the flip paced by the display as the game's is.
//   bare_window [--scale N] [--fullscreen]
// take the game's meaning: a window N times 640 by 480, or the whole screen with the frame at the
// largest whole scale that fits, centred. Then it fills a 640 by 480 frame of its own and scales
// it into the window before each flip with a plain nearest-neighbour loop, the straightforward
// way, so that the game's scaled window has a plain program's cost to be measured against.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
constexpr int kWidth = 640;  // the game's frame, pixels
constexpr int kHeight = 480;
}  // namespace

int main(int argc, char** argv) {
  int scale = 1;
  bool fullscreen = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) scale = std::atoi(argv[++i]);
    if (std::strcmp(argv[i], "--fullscreen") == 0) fullscreen = true;
  }
  if (scale < 1) return 2;
  setenv("SDL12COMPAT_SYNC_TO_VBLANK", "1", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  int width = kWidth * scale, height = kHeight * scale;
  if (fullscreen) {
    const SDL_VideoInfo* desktop = SDL_GetVideoInfo();
    scale = std::max(1, std::min(desktop->current_w / kWidth, desktop->current_h / kHeight));
    width = std::max(desktop->current_w, kWidth * scale);
    height = std::max(desktop->current_h, kHeight * scale);
  }
  const int left = (width - kWidth * scale) / 2, top = (height - kHeight * scale) / 2;
  const Uint32 flags = SDL_HWSURFACE | SDL_DOUBLEBUF | (fullscreen ? SDL_FULLSCREEN : 0);
  SDL_Surface* window = SDL_SetVideoMode(width, height, 32, flags);
  if (!window) return 1;
  const bool scaled = window->w != kWidth || window->h != kHeight;
  SDL_Surface* frame = scaled ? SDL_CreateRGBSurface(SDL_SWSURFACE, kWidth, kHeight, 32,
                                                     window->format->Rmask, window->format->Gmask,
                                                     window->format->Bmask, 0)
                              : window;
  if (!frame) return 1;
  if (scaled) SDL_FillRect(window, nullptr, 0);
  Uint32 colour = 0;
  for (bool quit = false; !quit;) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) quit |= event.type == SDL_QUIT;
    SDL_FillRect(frame, nullptr, colour++ & 0xFF);
    if (scaled) {
      SDL_LockSurface(window);
      for (int y = 0; y < kHeight * scale; ++y) {
        const Uint32* source = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(frame->pixels) + (y / scale) * frame->pitch);
        Uint32* target = reinterpret_cast<Uint32*>(static_cast<Uint8*>(window->pixels) +
                                                   (top + y) * window->pitch) + left;
        for (int x = 0; x < kWidth * scale; ++x) target[x] = source[x / scale];
      }
      SDL_UnlockSurface(window);
    }
    SDL_Flip(window);
  }
  SDL_Quit();
  return 0;
}
