/*
 * Creates a uniquely named folder under the system temporary folder and removes it, with
 * everything inside, on destruction.
 */
#include "tests/datagen/scratch_folder.h"

#include <stdlib.h>  // mkdtemp

#include <string>
#include <system_error>

namespace datagen_test {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
  std::string pattern = (fs::temp_directory_path() / "voidfall-datagen-XXXXXX").string();
  // On failure path_ stays empty, so path() reports it and the destructor skips removal.
  if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  if (!path_.empty()) fs::remove_all(path_, ignored);
}

}  // namespace datagen_test
