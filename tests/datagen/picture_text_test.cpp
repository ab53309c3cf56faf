// The text in the pictures is part of the game: it must tell the player what the game really
// does. The generator lists every line it paints into each picture (--text-list); the list is
// checked against a table of what the game does while each picture shows, and every listed line
// is set again here with the same font and found at its place in the picture the game loads.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/datagen/data_generator.h"
#include "tests/support/picture_pixels.h"
#include "tests/datagen/scratch_folder.h"

namespace datagen_test {
namespace {

// One painted line as the generator lists it.
struct Line {
  std::string picture;
  bool bold = false;
  int size = 0;            // points
  int letter_spacing = 0;  // pixels
  int left = 0;            // picture pixels, the mask's top-left corner
  int top = 0;
  int width = 0;
  int height = 0;
  std::string text;
};

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(separator, from)) != std::string::npos;) {
    parts.push_back(text.substr(from, at - from));
    from = at + separator.size();
  }
  parts.push_back(text.substr(from));
  return parts;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Rows of tab-separated fields: picture, face, size, letter spacing, left, top, width, height and
// the text.
std::vector<Line> ReadTextList(const std::string& path) {
  std::vector<Line> lines;
  std::ifstream file(path);
  for (std::string row; std::getline(file, row);) {
    const std::vector<std::string> fields = Split(row, "\t");
    if (fields.size() != 9) {
      ADD_FAILURE() << "not a text list row: " << row;
      continue;
    }
    lines.push_back({fields[0], fields[1] == "bold", std::stoi(fields[2]), std::stoi(fields[3]),
                     std::stoi(fields[4]), std::stoi(fields[5]), std::stoi(fields[6]),
                     std::stoi(fields[7]), fields[8]});
  }
  return lines;
}

// The rows a reader sees, top to bottom: lines whose middles lie at one height and that follow
// one another closely, read left to right and joined by spaces (a key cap and its label make one
// row).
std::vector<std::string> Rows(std::vector<Line> lines) {
  constexpr double kSameHeight = 3.0;  // pixels between the lines' middles
  constexpr int kWordGap = 24;         // pixels: wider gaps part columns
  const auto middle = [](const Line& line) { return line.top + line.height / 2.0; };
  // Left to right, so that each row starts from its leftmost line.
  std::sort(lines.begin(), lines.end(),
            [](const Line& a, const Line& b) { return a.left < b.left; });
  std::vector<std::pair<std::pair<double, int>, std::string>> rows;  // (middle, left), text
  std::vector<bool> used(lines.size(), false);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (used[i]) continue;
    used[i] = true;
    std::string row = lines[i].text;
    int right = lines[i].left + lines[i].width;
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      if (used[j] || std::abs(middle(lines[j]) - middle(lines[i])) > kSameHeight) continue;
      if (lines[j].left < right || lines[j].left - right > kWordGap) continue;
      row += " " + lines[j].text;
      right = lines[j].left + lines[j].width;
      used[j] = true;
    }
    rows.push_back({{middle(lines[i]), lines[i].left}, row});
  }
  std::sort(rows.begin(), rows.end());
  std::vector<std::string> texts;
  for (const auto& row : rows) texts.push_back(row.second);
  return texts;
}

// What the game does while each picture is on screen, from its rules: Space moves the title and
// the briefings on and nothing else; Esc or Q quits at any time; the ending waits for the player
// to quit; the banner shows over a mission won.
struct TextCase {
  const char* picture;
  bool space_moves_on;
  bool tells_how_to_quit;          // nothing moves the game on from it, so it says how to leave
  std::vector<std::string> rows;   // rows it must show, exactly
  std::vector<std::string> never;  // what it must not say anywhere, in capitals
};

const std::vector<std::string>& Controls() {
  static const std::vector<std::string> rows = {"W A S D Thrust",        "Mouse Aim",
                                                "Any mouse button Fire", "1 Freeze gun",
                                                "2 Plasma gun",          "Esc or Q Quit"};
  return rows;
}

std::vector<std::string> With(std::vector<std::string> rows, const std::vector<std::string>& more) {
  rows.insert(rows.end(), more.begin(), more.end());
  return rows;
}

const std::vector<TextCase>& TextCases() {
  static const std::vector<TextCase> cases = {
      {"titlescreen.png", true, false, {"VOIDFALL"}, {}},
      {"mission1.png", true, false, With({"MISSION 1"}, Controls()), {"MISSION 2"}},
      {"mission2.png", true, false, With({"MISSION 2"}, Controls()), {"MISSION 1"}},
      {"ENDING.png", false, true, {"ESCAPED"}, {"GAME OVER"}},
      {"gameover2.png", false, false, {"MISSION", "COMPLETE"}, {"GAME OVER", "FAILED"}},
      {"escape.png", false, false, {"EXIT"}, {}},
      {"radar.png", false, false, {"RADAR"}, {}},
      {"bomb.png", false, false, {"DANGER"}, {}},
  };
  return cases;
}

// The keys the game quits on.
const std::set<std::string> kQuitKeys = {"ESC", "Q"};

class PictureTextTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const ScratchFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string list = (folder.path() / "texts.tsv").string();
    ASSERT_EQ(RunDataGenerator({"--text-list", list}), 0);
    lines_ = ReadTextList(list);
  }

  static std::vector<Line> LinesOf(const std::string& picture) {
    std::vector<Line> of;
    for (const Line& line : lines_) {
      if (line.picture == picture) of.push_back(line);
    }
    return of;
  }

  static std::vector<Line> lines_;
};

std::vector<Line> PictureTextTest::lines_;

TEST_F(PictureTextTest, EveryPictureTellsThePlayerWhatTheGameDoes) {
  for (const TextCase& expected : TextCases()) {
    SCOPED_TRACE(expected.picture);
    const std::vector<std::string> rows = Rows(LinesOf(expected.picture));
    for (const std::string& row : expected.rows) {
      EXPECT_TRUE(std::find(rows.begin(), rows.end(), row) != rows.end())
          << "no row \"" << row << "\"";
    }
    std::string all;
    for (const std::string& row : rows) all += Upper(row) + " ";
    for (const std::string& word : expected.never) {
      EXPECT_TRUE(all.find(word) == std::string::npos) << "says \"" << word << "\"";
    }
    // Every key hint, "PRESS <KEY> [OR <KEY>] [TO <ACTION>]", names what the game answers here:
    // without an action the key moves the game on, which only Space does and only where
    // expected; "TO QUIT" names only the quit keys.
    bool says_space = false;
    bool says_quit = false;
    for (const std::string& row : rows) {
      const std::string hint = Upper(row);
      if (hint.rfind("PRESS ", 0) != 0) continue;
      const std::vector<std::string> parts = Split(hint.substr(6), " TO ");
      const std::vector<std::string> keys = Split(parts[0], " OR ");
      if (parts.size() == 1) {
        EXPECT_TRUE(expected.space_moves_on && keys == std::vector<std::string>{"SPACE"})
            << "\"" << row << "\": nothing but Space moves a picture on, and not this one";
        says_space = says_space || keys == std::vector<std::string>{"SPACE"};
      } else if (parts.size() == 2 && parts[1] == "QUIT") {
        for (const std::string& key : keys) {
          EXPECT_EQ(kQuitKeys.count(key), 1u) << "\"" << row << "\": " << key << " does not quit";
        }
        says_quit = true;
      } else {
        ADD_FAILURE() << "\"" << row << "\": the game does nothing of the kind";
      }
    }
    EXPECT_EQ(says_space, expected.space_moves_on) << "a PRESS SPACE line where Space moves on";
    EXPECT_EQ(says_quit, expected.tells_how_to_quit) << "a PRESS ... TO QUIT line on the ending";
  }
}

TEST_F(PictureTextTest, EveryPictureWithTextIsInTheTable) {
  ASSERT_FALSE(lines_.empty());
  std::set<std::string> known;
  for (const TextCase& expected : TextCases()) known.insert(expected.picture);
  for (const Line& line : lines_) {
    EXPECT_EQ(known.count(line.picture), 1u) << line.picture << ": \"" << line.text << "\"";
  }
}

// A line set as the generator sets it: coverage 0..1 in rows, from the font library the game's
// pictures are drawn with. Spaced lettering puts each character at the previous one's advance
// plus the spacing.
class SetLine {
 public:
  SetLine(TTF_Font* font, const Line& line) {
    if (line.letter_spacing == 0) {
      const auto [width, height] = Lay(font, line.text, 0);
      width_ = width;
      height_ = height;
      return;
    }
    int x = 0;
    for (std::size_t i = 0; i < line.text.size();) {
      // One UTF-8 character: its lead byte tells its length.
      const unsigned char lead = static_cast<unsigned char>(line.text[i]);
      const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
      const std::string character = line.text.substr(i, length);
      int advance = 0;
      TTF_SizeUTF8(font, character.c_str(), &advance, nullptr);
      Lay(font, character, x);
      x += advance + line.letter_spacing;
      i += length;
    }
    width_ = std::max(x - line.letter_spacing, 1);
    height_ = TTF_FontHeight(font);
  }

  int width() const { return width_; }
  int height() const { return height_; }
  float At(int x, int y) const {
    const auto found = coverage_.find({x, y});
    return found == coverage_.end() ? 0.0f : found->second;
  }

 private:
  // Renders the text with its left edge at x = left; returns the rendered width and height.
  std::pair<int, int> Lay(TTF_Font* font, const std::string& text, int left) {
    const SDL_Color white = {255, 255, 255, 0};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (!surface) return {0, 0};
    SDL_LockSurface(surface);
    const SDL_PixelFormat* format = surface->format;
    for (int y = 0; y < surface->h; ++y) {
      const Uint32* row = reinterpret_cast<const Uint32*>(
          static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
      for (int x = 0; x < surface->w; ++x) {
        const float alpha = static_cast<float>((row[x] & format->Amask) >> format->Ashift) / 255.0f;
        float& at = coverage_[{left + x, y}];
        at = std::max(at, alpha);
      }
    }
    SDL_UnlockSurface(surface);
    const std::pair<int, int> size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
  }

  int width_ = 0;
  int height_ = 0;
  std::map<std::pair<int, int>, float> coverage_;
};

double Luminance(std::uint32_t rgb) {
  return 0.299 * ((rgb >> 16) & 0xFF) + 0.587 * ((rgb >> 8) & 0xFF) + 0.114 * (rgb & 0xFF);
}

// Each listed line is where the list says, whole and readable: set again with the same font, its
// letters fall inside the picture, and the pixels under them stand out from the pixels between.
TEST_F(PictureTextTest, EveryListedLineShowsInItsPicture) {
  constexpr float kInk = 0.75f;        // coverage of a letter's body
  constexpr double kStandsOut = 60.0;  // luminance, of 255, between letters and their gaps
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  std::map<std::pair<bool, int>, TTF_Font*> fonts;
  std::map<std::string, Pixels> pictures;
  ASSERT_FALSE(lines_.empty());
  for (const Line& line : lines_) {
    SCOPED_TRACE(line.picture + ": \"" + line.text + "\"");
    TTF_Font*& font = fonts[{line.bold, line.size}];
    if (!font) {
      const std::string path = std::string(VOIDFALL_FONT_DIR) + "/" +
                               (line.bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
      font = TTF_OpenFont(path.c_str(), line.size);
      ASSERT_NE(font, nullptr) << path << ": " << TTF_GetError();
    }
    const SetLine set(font, line);
    EXPECT_EQ(set.width(), line.width);
    EXPECT_EQ(set.height(), line.height);
    auto found = pictures.find(line.picture);
    if (found == pictures.end()) {
      found = pictures.emplace(line.picture, LoadPixels(line.picture)).first;
    }
    const Pixels& picture = found->second;
    ASSERT_GT(picture.width, 0);
    double ink_sum = 0.0, gap_sum = 0.0;
    int ink = 0, gap = 0, cut_off = 0;
    for (int y = 0; y < set.height(); ++y) {
      for (int x = 0; x < set.width(); ++x) {
        const float coverage = set.At(x, y);
        const int px = line.left + x;
        const int py = line.top + y;
        const bool inside = px >= 0 && py >= 0 && px < picture.width && py < picture.height;
        if (!inside) {
          if (coverage >= 0.5f) ++cut_off;
          continue;
        }
        if (coverage >= kInk) {
          ink_sum += Luminance(picture.At(px, py));
          ++ink;
        } else if (coverage == 0.0f) {
          gap_sum += Luminance(picture.At(px, py));
          ++gap;
        }
      }
    }
    EXPECT_EQ(cut_off, 0) << "letter pixels beyond the picture's edge";
    ASSERT_GT(ink, 0);
    ASSERT_GT(gap, 0);
    const double contrast = std::abs(ink_sum / ink - gap_sum / gap);
    EXPECT_GE(contrast, kStandsOut);
  }
  for (auto& entry : fonts) TTF_CloseFont(entry.second);
  TTF_Quit();
}

}  // namespace
}  // namespace datagen_test
