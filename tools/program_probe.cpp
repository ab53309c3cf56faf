// program_probe: a library preloaded into a real program (LD_PRELOAD) to see what it does from
// outside, without changing it. It counts the window's flips and the game's ticks, notes when the
// first frame was shown, can save the window as it stands at a given flip, and when the program
// ends writes what it saw to a report file:
//
//   VOIDFALL_PROBE_REPORT=FILE         frames, ticks, first frame, CPU and memory, one per line
//   VOIDFALL_PROBE_SNAPSHOT=FILE.ppm   the window as it is flipped at frame N (a binary PPM)
//   VOIDFALL_PROBE_SNAPSHOT_FRAME=N    which frame, 20 by default
//
// Ticks are counted by the music step that opens every tick of a play state: it asks whether the
// music channel is playing. A bare SDL program has no ticks.
#include <SDL.h>
#include <dlfcn.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
using Clock = std::chrono::steady_clock;

const Clock::time_point s_started = Clock::now();
long s_frames = 0;
long s_ticks = 0;
double s_firstFrameMs = -1;

void SaveSnapshot(SDL_Surface* screen, const char* path) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return;
  std::fprintf(file, "P6\n%d %d\n255\n", screen->w, screen->h);
  SDL_LockSurface(screen);
  for (int y = 0; y < screen->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(screen->pixels) + y * screen->pitch;
    for (int x = 0; x < screen->w; ++x) {
      Uint32 pixel = 0;
      std::memcpy(&pixel, row + x * screen->format->BytesPerPixel, screen->format->BytesPerPixel);
      Uint8 rgb[3];
      SDL_GetRGB(pixel, screen->format, &rgb[0], &rgb[1], &rgb[2]);
      std::fwrite(rgb, 1, 3, file);
    }
  }
  SDL_UnlockSurface(screen);
  std::fclose(file);
}

struct Report {
  ~Report() {
    const char* path = std::getenv("VOIDFALL_PROBE_REPORT");
    if (!path) return;
    std::FILE* file = std::fopen(path, "w");
    if (!file) return;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpu = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                       (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    const double wall = std::chrono::duration<double>(Clock::now() - s_started).count();
    std::fprintf(file, "frames %ld\nticks %ld\nfirst_frame_ms %.1f\ncpu_seconds %.3f\n"
                       "wall_seconds %.3f\nmax_rss_kb %ld\n",
                 s_frames, s_ticks, s_firstFrameMs, cpu, wall, usage.ru_maxrss);
    std::fclose(file);
  }
} s_report;
}  // namespace

extern "C" int SDL_Flip(SDL_Surface* screen) {
  using Flip = int (*)(SDL_Surface*);
  static const Flip real = reinterpret_cast<Flip>(dlsym(RTLD_NEXT, "SDL_Flip"));
  ++s_frames;
  const char* snapshot = std::getenv("VOIDFALL_PROBE_SNAPSHOT");
  if (snapshot) {
    const char* frame = std::getenv("VOIDFALL_PROBE_SNAPSHOT_FRAME");
    if (s_frames == (frame ? std::atol(frame) : 20)) SaveSnapshot(screen, snapshot);
  }
  const int result = real ? real(screen) : -1;
  if (s_firstFrameMs < 0) {
    s_firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - s_started).count();
  }
  return result;
}

extern "C" int Mix_Playing(int channel) {
  using Playing = int (*)(int);
  static const Playing real = reinterpret_cast<Playing>(dlsym(RTLD_NEXT, "Mix_Playing"));
  if (channel == 1) ++s_ticks;
  return real ? real(channel) : 0;
}
