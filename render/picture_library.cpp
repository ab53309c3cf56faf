#include "render/picture_library.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cassert>
#include <cstring>

#include "platform/load_report.h"
#include "render/picture.h"

namespace {
// Room for every picture file the game reads, and more.
constexpr int kMaxPictures = 32;
constexpr std::size_t kMaxFileName = 64;

struct Entry {
  char file[kMaxFileName];  // empty: a free entry
  CPicture* picture;        // nullptr when the file could not be read
};

Entry s_entries[kMaxPictures] = {};

const CPicture* Load(const char* file, bool keyed, std::uint32_t key) {
  assert(std::strlen(file) < kMaxFileName);
  Entry* free = nullptr;
  for (Entry& entry : s_entries) {
    if (std::strcmp(entry.file, file) == 0) return entry.picture;
    if (!entry.file[0] && !free) free = &entry;
  }
  assert(free && "more picture files than the table has room for");
  if (!free) return nullptr;

  SDL_Surface* surface = IMG_Load(file);
#ifdef __EMSCRIPTEN__
  // The browser's SDL finds only the pictures the browser decoded while the page loaded, and
  // gives no reason for one it does not find.
  if (!surface) {
    platform::ReportLoadFailure(file,
                                "the browser could not decode it, or the page holds no such file");
  }
#else
  if (!surface) platform::ReportLoadFailure(file, IMG_GetError());
#endif
  // A file that could not be read is remembered too, so it is reported once.
  std::strncpy(free->file, file, kMaxFileName - 1);
  free->picture = surface ? new CPicture(surface, keyed, key) : nullptr;
  return free->picture;
}
}  // namespace

const CPicture* Picture(const char* file) { return Load(file, false, 0); }

const CPicture* KeyedPicture(const char* file, std::uint32_t key) { return Load(file, true, key); }

void ReleasePictures() {
  for (Entry& entry : s_entries) {
    delete entry.picture;
    entry = Entry{};
  }
}
