#pragma once

#include <filesystem>

namespace datagen_test {

// A fresh, empty folder of its own under the system's temporary folder, removed when done. Its
// path is empty when the folder could not be made.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace datagen_test
