// The generator makes the same bytes on every run, so a build never changes the data by chance,
// and the contact sheet kept in the repository shows the pictures as the generator draws them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/datagen/data_files.h"
#include "tests/datagen/data_generator.h"
#include "tests/support/picture_pixels.h"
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

// A picture changed without redrawing docs/contact_sheet.png fails here. Pixels are compared
// rather than bytes, so another build of the PNG compressor cannot make a difference.
TEST(DataGeneratorTest, RepositoryContactSheetShowsThePicturesAsDrawnNow) {
  const ScratchFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const fs::path drawn_path = folder.path() / "contact_sheet.png";
  ASSERT_EQ(RunDataGenerator({"--contact-sheet", drawn_path.string()}), 0);
  const Pixels drawn = LoadPixels(drawn_path.string());
  const Pixels kept = LoadPixels(VOIDFALL_CONTACT_SHEET);
  const char* const kRedraw = "redraw it: cmake --build build --target voidfall_contact_sheet";
  ASSERT_EQ(kept.width, drawn.width) << kRedraw;
  ASSERT_EQ(kept.height, drawn.height) << kRedraw;
  int differing = 0;
  std::string first;
  for (int y = 0; y < drawn.height; ++y) {
    for (int x = 0; x < drawn.width; ++x) {
      if (kept.At(x, y) == drawn.At(x, y)) continue;
      if (differing++ == 0) {
        first = "first at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                Hex(kept.At(x, y)) + " kept, " + Hex(drawn.At(x, y)) + " drawn";
      }
    }
  }
  EXPECT_EQ(differing, 0) << first << "; " << kRedraw;
}

}  // namespace
}  // namespace datagen_test
