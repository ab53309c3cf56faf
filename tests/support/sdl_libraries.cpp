/*
 * Lists the compatibility layer always, and the classic library only when VOIDFALL_CLASSIC_SDL_DIR
 * names a folder holding a readable libSDL-1.2.so.0.
 */
#include "tests/support/sdl_libraries.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

std::vector<SdlLibrary> SdlLibraries() {
  std::vector<SdlLibrary> libraries = {{"the compatibility layer", false, ""}};
  const char* folder = std::getenv("VOIDFALL_CLASSIC_SDL_DIR");
  const std::string library = std::string(folder ? folder : "") + "/libSDL-1.2.so.0";
  // A variable that is set but empty counts as unset.
  if (folder && *folder && access(library.c_str(), R_OK) == 0) {
    libraries.push_back({"the classic library", true, folder});
  } else {
    std::printf("the classic SDL 1.2 library is not laid out (%s): tried on the compatibility "
                "layer only\n",
                folder && *folder ? library.c_str() : "VOIDFALL_CLASSIC_SDL_DIR is not set");
  }
  return libraries;
}
