// The generator makes the same bytes on every run, so a build never changes the data by chance
// and the contact sheet in the repository matches what the build makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/datagen/data_files.h"
#include "tests/datagen/data_generator.h"
#include "tests/datagen/scratch_folder.h"

namespace datagen_test {
namespace {

namespace fs = std::filesystem;

std::vector<char> Bytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
}

int RunGenerator(const fs::path& folder) {
  return RunDataGenerator(
      {folder.string(), "--contact-sheet", (folder / "contact_sheet.png").string()});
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
