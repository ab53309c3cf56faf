// The generator makes the same bytes on every run, so a build never changes the data by chance
// and the contact sheet in the repository matches what the build makes.
#include <gtest/gtest.h>
#include <stdlib.h>  // mkdtemp

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/datagen/data_files.h"

namespace datagen_test {
namespace {

namespace fs = std::filesystem;

std::vector<char> Bytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
}

// A fresh, empty folder of its own under the system's temporary folder, removed when done.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "voidfall-datagen-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

int RunGenerator(const fs::path& folder) {
  const std::string command = std::string("\"") + VOIDFALL_DATAGEN + "\" \"" + folder.string() +
                              "\" --contact-sheet \"" + (folder / "contact_sheet.png").string() +
                              "\"";
  return std::system(command.c_str());
}

TEST(DataGeneratorTest, TwoRunsWriteIdenticalFiles) {
  const ScratchFolder first;
  const ScratchFolder second;
  ASSERT_FALSE(first.path().empty());
  ASSERT_FALSE(second.path().empty());
  ASSERT_EQ(RunGenerator(first.path()), 0);
  ASSERT_EQ(RunGenerator(second.path()), 0);
  std::vector<std::string> names = {"contact_sheet.png"};
  for (const PictureCase& picture : Pictures()) names.push_back(picture.name);
  for (const SoundCase& sound : Sounds()) names.push_back(sound.name);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::vector<char> a = Bytes(first.path() / name);
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == Bytes(second.path() / name));
  }
}

}  // namespace
}  // namespace datagen_test
