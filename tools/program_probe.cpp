// program_probe: a library preloaded into a real program (LD_PRELOAD) to see from outside what the
// program does, without changing its code. It counts the windows opened, the window's flips and
// the game's ticks, notes when the first frame was shown, can save the window as it stands at a
// given flip, and when the program ends writes what it saw to a report file. It can also make one
// call of the start-up fail, to see how the program meets that failure:
//
//   VOIDFALL_PROBE_REPORT=FILE         windows, frames, ticks, first frame, CPU and memory, one per
//                                      line; the play_ figures count from the first frame on;
//                                      sync_to_vblank, SDL12COMPAT_SYNC_TO_VBLANK as the window
//                                      opened (-1: unset)
//   VOIDFALL_PROBE_SNAPSHOT=FILE.ppm   the window as it is flipped at frame N (a binary PPM)
//   VOIDFALL_PROBE_SNAPSHOT_FRAME=N    which frame, 20 by default
//   VOIDFALL_PROBE_FAIL=CALL           SDL_Init, Mix_OpenAudio, SDL_SetVideoMode or TTF_Init fails,
//                                      with "CALL refused by the probe" as SDL's error
//
// And it can play, by putting events into the program's queue as the window would:
//
//   VOIDFALL_PROBE_AIM=X,Y             from the first tick on, the plasma gun (key 2) fired at
//                                      window (X, Y) with the mouse button held
//   VOIDFALL_PROBE_AT_TICK=N           the tick of the two below, 100 by default
//   VOIDFALL_PROBE_QUIT=WAY            at that tick, a quit: "escape", "q" or "close" (the window's
//                                      close request)
//   VOIDFALL_PROBE_MARK=FILE           at that tick, FILE is made, for a test to act on
//   VOIDFALL_PROBE_WANDER=1            every tick the pointer moves on round a circle about the
//                                      ship, and every 40 ticks another thrust key is held, so
//                                      the ship wanders the field (with AIM, it fires as it goes)
//
// Ticks are counted by the music step that opens every tick of a play state: it asks whether the
// music channel is playing. A bare SDL program has no ticks.
#include <SDL.h>
#include <dlfcn.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
using Clock = std::chrono::steady_clock;

const Clock::time_point s_started = Clock::now();
long s_windows = 0;
long s_syncToVblank = -1;  // SDL12COMPAT_SYNC_TO_VBLANK when the last window opened; -1: unset
long s_frames = 0;
long s_ticks = 0;
double s_firstFrameMs = -1;
double s_cpuAtFirstFrame = 0;  // seconds

// Processor seconds the program has used so far, in all its threads.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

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
    const double cpu = CpuSeconds();
    const double wall = std::chrono::duration<double>(Clock::now() - s_started).count();
    const bool played = s_firstFrameMs >= 0;
    std::fprintf(file, "windows %ld\nframes %ld\nticks %ld\nfirst_frame_ms %.1f\n"
                       "cpu_seconds %.3f\nwall_seconds %.3f\nplay_cpu_seconds %.3f\n"
                       "play_wall_seconds %.3f\nmax_rss_kb %ld\nsync_to_vblank %ld\n",
                 s_windows, s_frames, s_ticks, s_firstFrameMs, cpu, wall,
                 played ? cpu - s_cpuAtFirstFrame : 0.0,
                 played ? wall - s_firstFrameMs / 1000 : 0.0, usage.ru_maxrss, s_syncToVblank);
    std::fclose(file);
  }
} s_report;

// The library's own function of that name, which the probe's stands in front of.
template <typename Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Whether VOIDFALL_PROBE_FAIL names `call`; if so, SDL's error tells so.
bool Refused(const char* call) {
  const char* refused = std::getenv("VOIDFALL_PROBE_FAIL");
  if (!refused || std::strcmp(refused, call) != 0) return false;
  SDL_SetError("%s refused by the probe", call);
  return true;
}
}  // namespace

extern "C" int SDL_Init(Uint32 flags) {
  static const auto real = Real<int (*)(Uint32)>("SDL_Init");
  if (Refused("SDL_Init")) return -1;
  return real ? real(flags) : -1;
}

extern "C" int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunkSize) {
  static const auto real = Real<int (*)(int, Uint16, int, int)>("Mix_OpenAudio");
  if (Refused("Mix_OpenAudio")) return -1;
  return real ? real(frequency, format, channels, chunkSize) : -1;
}

extern "C" SDL_Surface* SDL_SetVideoMode(int width, int height, int bitsPerPixel, Uint32 flags) {
  static const auto real = Real<SDL_Surface* (*)(int, int, int, Uint32)>("SDL_SetVideoMode");
  // The compatibility layer reads its setting for the flip's wait as it opens the window.
  const char* sync = std::getenv("SDL12COMPAT_SYNC_TO_VBLANK");
  s_syncToVblank = sync ? std::atol(sync) : -1;
  if (Refused("SDL_SetVideoMode")) return nullptr;
  SDL_Surface* window = real ? real(width, height, bitsPerPixel, flags) : nullptr;
  if (window) ++s_windows;
  return window;
}

extern "C" int TTF_Init() {
  static const auto real = Real<int (*)()>("TTF_Init");
  if (Refused("TTF_Init")) return -1;
  return real ? real() : -1;
}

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
    s_cpuAtFirstFrame = CpuSeconds();
  }
  return result;
}

namespace {
void PushKey(SDLKey key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = key;
  SDL_PushEvent(&event);
}

void Aim(const char* at) {
  int x = 0, y = 0;
  if (std::sscanf(at, "%d,%d", &x, &y) != 2) return;
  PushKey(SDLK_2);
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = SDL_PRESSED;
  event.button.x = static_cast<Uint16>(x);
  event.button.y = static_cast<Uint16>(y);
  SDL_PushEvent(&event);
}

void PushKeyLevel(SDLKey key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.type = event.type;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  SDL_PushEvent(&event);
}

// The pointer round a circle of 150 pixels about the window's middle, a step of 2 degrees a tick,
// and the thrust keys held in turn, 40 ticks each, with a pause between.
void Wander(long tick) {
  constexpr double kRadius = 150.0;
  constexpr double kStep = 2.0 * 3.14159265358979323846 / 180.0;
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.type = SDL_MOUSEMOTION;
  motion.motion.x = static_cast<Uint16>(320 + kRadius * std::cos(tick * kStep));
  motion.motion.y = static_cast<Uint16>(240 + kRadius * std::sin(tick * kStep));
  SDL_PushEvent(&motion);
  constexpr long kHold = 40;
  const SDLKey keys[] = {SDLK_d, SDLK_s, SDLK_UNKNOWN, SDLK_a, SDLK_w, SDLK_UNKNOWN};
  constexpr long kKeyCount = sizeof keys / sizeof keys[0];
  if (tick % kHold != 1) return;
  const SDLKey previous = keys[((tick / kHold) + kKeyCount - 1) % kKeyCount];
  const SDLKey next = keys[(tick / kHold) % kKeyCount];
  if (previous != SDLK_UNKNOWN) PushKeyLevel(previous, false);
  if (next != SDLK_UNKNOWN) PushKeyLevel(next, true);
}

void Quit(const char* way) {
  if (std::strcmp(way, "escape") == 0) PushKey(SDLK_ESCAPE);
  if (std::strcmp(way, "q") == 0) PushKey(SDLK_q);
  if (std::strcmp(way, "close") == 0) {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
  }
}

// What the probe plays at the start of tick `tick`; the events are read before the next one.
void Play(long tick) {
  const char* aim = std::getenv("VOIDFALL_PROBE_AIM");
  if (aim && tick == 1) Aim(aim);
  if (std::getenv("VOIDFALL_PROBE_WANDER")) Wander(tick);
  const char* atTick = std::getenv("VOIDFALL_PROBE_AT_TICK");
  constexpr long kDefaultTick = 100;
  if (tick != (atTick ? std::atol(atTick) : kDefaultTick)) return;
  if (const char* way = std::getenv("VOIDFALL_PROBE_QUIT")) Quit(way);
  if (const char* mark = std::getenv("VOIDFALL_PROBE_MARK")) {
    if (std::FILE* file = std::fopen(mark, "w")) std::fclose(file);
  }
}
}  // namespace

extern "C" int Mix_Playing(int channel) {
  using Playing = int (*)(int);
  static const Playing real = reinterpret_cast<Playing>(dlsym(RTLD_NEXT, "Mix_Playing"));
  if (channel == 1) Play(++s_ticks);
  return real ? real(channel) : 0;
}
