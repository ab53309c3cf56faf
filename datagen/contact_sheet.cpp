#include "datagen/contact_sheet.h"

#include <algorithm>

#include "datagen/base/game_window.h"
#include "datagen/paint/canvas.h"
#include "datagen/paint/text_look.h"
#include "datagen/paint/ui_kit.h"

namespace datagen {
namespace {

constexpr int kSheetWidth = 1400;  // pixels
constexpr int kMargin = 16;        // round the sheet and between tiles
constexpr int kLabelHeight = 34;   // room under each picture for its two label lines
constexpr int kTripleUpTo = 64;    // pictures this size or smaller are shown 3 times as large...
constexpr int kDoubleUpTo = 128;   // ...and up to this size twice as large
constexpr int kHalveFrom = kWindowWidth;  // pictures this wide or wider are halved
constexpr int kCheckerSquare = 6;         // pixels on the sheet
constexpr std::uint32_t kCheckerLight = 0x8A9096;
constexpr std::uint32_t kCheckerDark = 0x5E646A;
constexpr std::uint32_t kSheetBackground = 0x1A1D22;
// The sheet's heading, then each picture's name over its size and key.
constexpr TextLook kHeadingLook = TextLook::Bold(18);
constexpr TextLook kNameLook = TextLook::Bold(12);
constexpr TextLook kDetailLook = TextLook::Regular(11).Coloured(Color::Hex(0xA0A8B0));

std::string HexColour(std::uint32_t rgb) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text = "0x";
  for (int shift = 20; shift >= 0; shift -= 4) text += kDigits[(rgb >> shift) & 0xF];
  return text;
}

// The picture as shown on the sheet: scaled, key pixels replaced by the checkerboard.
Image Tile(const ContactSheet::Entry& entry) {
  const Image& source = entry.image;
  const int longest = std::max(source.width(), source.height());
  const int enlarge = longest <= kTripleUpTo ? 3 : longest <= kDoubleUpTo ? 2 : 1;
  const int shrink = source.width() >= kHalveFrom ? 2 : 1;
  const int width = source.width() * enlarge / shrink;
  const int height = source.height() * enlarge / shrink;
  Image tile(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool light = ((x / kCheckerSquare) + (y / kCheckerSquare)) % 2 == 0;
      const std::uint32_t checker = light ? kCheckerLight : kCheckerDark;
      // The mean of the shrink x shrink source pixels under this sheet pixel.
      unsigned sum[3] = {0, 0, 0};
      for (int dy = 0; dy < shrink; ++dy) {
        for (int dx = 0; dx < shrink; ++dx) {
          std::uint32_t pixel = source.At(x * shrink / enlarge + dx, y * shrink / enlarge + dy);
          if (entry.key && pixel == *entry.key) pixel = checker;
          sum[0] += (pixel >> 16) & 0xFF;
          sum[1] += (pixel >> 8) & 0xFF;
          sum[2] += pixel & 0xFF;
        }
      }
      const unsigned count = static_cast<unsigned>(shrink * shrink);
      tile.Set(x, y, ((sum[0] / count) << 16) | ((sum[1] / count) << 8) | (sum[2] / count));
    }
  }
  return tile;
}

struct Placement {
  int x;
  int y;
};

}  // namespace

Image ContactSheet::Compose(const std::vector<Entry>& entries) {
  // Lay the tiles out left to right in rows, each row as tall as its tallest tile.
  std::vector<Image> tiles;
  std::vector<Placement> places;
  int x = kMargin;
  int y = kMargin + 40;  // below the sheet's heading
  int row_height = 0;
  for (const Entry& entry : entries) {
    tiles.push_back(Tile(entry));
    const Image& tile = tiles.back();
    const int tile_width = std::max(tile.width(), 150);
    if (x + tile_width > kSheetWidth - kMargin && x > kMargin) {
      x = kMargin;
      y += row_height + kLabelHeight + kMargin;
      row_height = 0;
    }
    places.push_back({x, y});
    x += tile_width + kMargin;
    row_height = std::max(row_height, tile.height());
  }
  const int sheet_height = y + row_height + kLabelHeight + kMargin;

  Canvas labels(kSheetWidth, sheet_height, Color::Hex(kSheetBackground));
  UiKit ui(text_);
  ui.Text(labels, "Voidfall pictures (made by voidfall_datagen; checkerboard = colour key)",
          kHeadingLook, kMargin, kMargin - 4);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    const int top = places[i].y + tiles[i].height() + 3;
    ui.Text(labels, entry.name, kNameLook, places[i].x, top);
    std::string info =
        std::to_string(entry.image.width()) + " x " + std::to_string(entry.image.height());
    info += entry.key ? ", key " + HexColour(*entry.key) : ", opaque";
    ui.Text(labels, info, kDetailLook, places[i].x, top + 15);
  }
  Image sheet = labels.Flatten(Color::Hex(kSheetBackground));
  for (std::size_t i = 0; i < tiles.size(); ++i) sheet.Paste(tiles[i], places[i].x, places[i].y);
  return sheet;
}

}  // namespace datagen
