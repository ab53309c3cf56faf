#include "controls/sdl_library.h"

#include <SDL.h>

namespace {
// The first patch number the compatibility layer reports.
constexpr int kFirstCompatibilityPatch = 50;
}  // namespace

bool IsCompatibilityLayer() { return SDL_Linked_Version()->patch >= kFirstCompatibilityPatch; }
