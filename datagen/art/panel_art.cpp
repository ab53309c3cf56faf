#include "datagen/art/panel_art.h"

#include <algorithm>
#include <cmath>

#include "datagen/base/angles.h"
#include "datagen/base/game_window.h"
#include "datagen/paint/canvas.h"
#include "datagen/paint/keyed_sprite.h"
#include "datagen/paint/text_look.h"
#include "datagen/paint/ui_kit.h"

namespace datagen {
namespace {

const Color kOpaqueBlack = Color::Hex(0x000000);

// The game blits the radar with its top-left corner at window (272, 10) and plots a body at world
// (wx, wy) on window pixel (wx / 64 + 280, wy / 64 + 20): the field's 0..4999 on each axis lands
// on columns 280..358 and rows 20..98, 79 pixels each way.
constexpr int kRadarWindowLeft = 272;  // window pixels
constexpr int kRadarWindowTop = 10;
constexpr int kRadarDotsLeft = 280;  // window pixels, inclusive
constexpr int kRadarDotsTop = 20;
constexpr int kRadarDotsRight = 358;
constexpr int kRadarDotsBottom = 98;
// So the screen, in picture pixels (inclusive), all one plain dark colour for the dots to show on.
constexpr int kRadarScreenLeft = kRadarDotsLeft - kRadarWindowLeft;
constexpr int kRadarScreenTop = kRadarDotsTop - kRadarWindowTop;
constexpr int kRadarScreenRight = kRadarDotsRight - kRadarWindowLeft;
constexpr int kRadarScreenBottom = kRadarDotsBottom - kRadarWindowTop;

// The panels' text, by the part it plays.
// The word on the bomb zone's warning plates, amber on black...
constexpr TextLook kWarningLook =
    TextLook::Bold(10).Spaced(3).Shaded(Color::Hex(0xFFD040), Color::Hex(0xE8A818));
// ...and the bomb's countdown readout, glowing red.
constexpr TextLook kReadoutLook = TextLook::Bold(14)
                                      .Shaded(Color::Hex(0xFF5040), Color::Hex(0xFF2010))
                                      .WithHalo(Color::Hex(0xFF2010, 0.6f), 1);
// The radar's name stamped on its plate.
constexpr TextLook kRadarLabelLook =
    TextLook::Bold(7).Spaced(2).Shaded(Color::Hex(0xA0FFB8), Color::Hex(0x50C070));
// The mission-complete banner: its gold title and the line under it.
constexpr TextLook kBannerTitleLook = TextLook::Bold(20)
                                          .Spaced(1)
                                          .Shaded(Color::Hex(0xFFF6D8), Color::Hex(0xF0A830))
                                          .WithHalo(Color::Hex(0xFFA020, 0.45f), 3)
                                          .WithShadow(Color::Hex(0x000000, 0.8f), 2);
constexpr TextLook kBannerLineLook =
    TextLook::Regular(13).Shaded(Color::Hex(0xB8D8FF), Color::Hex(0x88B0E8));

// A plate of dark metal filling the whole picture, with a bevelled edge: light along the top
// and left, shadow along the bottom and right.
void MetalPlate(Canvas& canvas, const Color& base) {
  const double w = canvas.width();
  const double h = canvas.height();
  canvas.FillAll(VerticalGradient(0.0, base.Scaled(1.25f), h, base.Scaled(0.75f)));
  canvas.Fill(Shape::Rect(0, 0, w, 1), base.Scaled(2.0f));
  canvas.Fill(Shape::Rect(0, 0, 1, h), base.Scaled(1.7f));
  canvas.Fill(Shape::Rect(0, h - 1, w, h), base.Scaled(0.4f));
  canvas.Fill(Shape::Rect(w - 1, 0, w, h), base.Scaled(0.45f));
}

void Rivet(Canvas& canvas, Point p) {
  canvas.Fill(Shape::Circle(p, 1.6), RadialGradient({p.x - 0.6, p.y - 0.6}, 2.2,
                                                    Color::Hex(0xC8D0D8), Color::Hex(0x303840)));
}

}  // namespace

Picture DrawBomb(TextPainter& text) {
  // The game draws the picture over the bomb's 256 x 256 hit box, after the ship: it is the
  // danger zone, a hazard-striped edge and warning rings with the bomb in the middle, and black,
  // the key, everywhere else, so the stars and the ship show through the zone.
  constexpr int kSize = 256;
  constexpr double kStripeBand = 10.0;  // pixels, the hazard border's width
  constexpr double kStripePeriod = 16.0;
  const Point centre{kSize / 2.0, kSize / 2.0};
  KeyedSprite sprite(kSize, kSize, kBlackKey);
  Canvas& canvas = sprite.body();

  // A dull red glow round the bomb, then warning rings, dashed, with range ticks on the axes.
  sprite.glow().Glow(Shape::Circle(centre, 40.0), Color::Hex(0xC02018, 0.35f), 30.0);
  for (const auto& [radius, colour] : {std::pair{62.0, 0xE03020u}, std::pair{92.0, 0xA02418u}}) {
    const Shape ring = Shape::Ring(centre, radius, 0.9);
    canvas.Fill(ring, [=](double x, double y) {
      const double angle = std::atan2(y - centre.y, x - centre.x);
      const bool dash = std::fmod(angle + kTwoPi, kTwoPi / 24.0) < kTwoPi / 24.0 * 0.6;
      return Color::Hex(colour, dash ? 1.0f : 0.0f);
    });
  }
  for (int i = 0; i < 4; ++i) {
    const double angle = i * kPi / 2.0;
    const Point inner{centre.x + 98.0 * std::cos(angle), centre.y + 98.0 * std::sin(angle)};
    const Point outer{centre.x + 110.0 * std::cos(angle), centre.y + 110.0 * std::sin(angle)};
    canvas.Fill(Shape::Segment(inner, outer, 1.0), Color::Hex(0xE03020));
  }

  // The hazard border along every edge: the zone's limit is the hit box's.
  const Shape inside =
      Shape::Rect(kStripeBand, kStripeBand, kSize - kStripeBand, kSize - kStripeBand);
  canvas.Fill(Shape::Rect(0, 0, kSize, kSize).Subtract(inside), [=](double x, double y) {
    const bool yellow = std::fmod(x + y, kStripePeriod) < kStripePeriod / 2.0;
    return yellow ? Color::Hex(0xE8B818) : Color::Hex(0x18140C);
  });
  sprite.glow().Glow(inside.Outline(0.5), Color::Hex(0xFF3020, 0.3f), 3.0);
  UiKit ui(text);
  // A label plate across the top and bottom border.
  const int label_width = ui.TextWidth("DANGER", kWarningLook);
  const int label_height = ui.TextHeight("DANGER", kWarningLook);
  for (double middle : {kStripeBand / 2.0, kSize - kStripeBand / 2.0}) {
    const double half_width = label_width / 2.0 + 8.0;
    const Shape plate =
        Shape::Rect(centre.x - half_width, middle - 8.0, centre.x + half_width, middle + 8.0, 2.0);
    canvas.Fill(plate.Grown(1.0), Color::Hex(0xE8B818));
    canvas.Fill(plate, Color::Hex(0x100C08));
    ui.Text(canvas, "DANGER", kWarningLook, static_cast<int>(centre.x),
            static_cast<int>(std::lround(middle - label_height / 2.0)), Align::kCentre);
  }

  // The bomb: a drum lying on its side with its readout below, drawn on a 128 x 64 layout scaled
  // so that the whole device sits in the middle of the zone.
  constexpr double kScale = 1.6;
  const Point layout_centre{64.0, 32.0};  // the drum's middle
  const Point device_middle{64.0, 36.5};  // halfway from the lamp's top to the readout's foot
  const Point offset{centre.x - device_middle.x * kScale, centre.y - device_middle.y * kScale};
  const auto place = [&](const Shape& shape) { return shape.Placed(offset, kScale); };
  const auto at = [&](Point p) { return Point{offset.x + p.x * kScale, offset.y + p.y * kScale}; };
  const auto paint = [&](const Paint& local) -> Paint {
    return
        [=](double x, double y) { return local((x - offset.x) / kScale, (y - offset.y) / kScale); };
  };
  const double top = 17.0;
  const double bottom = 47.0;
  const Shape casing = Shape::Rect(26, top, 102, bottom, 9.0);
  // A dark rim, then the casing shaded as a cylinder.
  canvas.Fill(place(casing.Grown(1.0)), Color::Hex(0x180808));
  canvas.Fill(place(casing), paint([=](double, double y) {
                const double across = (y - top) / (bottom - top);  // 0 top .. 1 bottom
                const double light =
                    std::pow(std::sin(kPi * std::clamp(across * 0.9 + 0.05, 0.0, 1.0)), 0.7);
                const double highlight = std::exp(-std::pow((across - 0.3) / 0.08, 2.0));
                return Mix(Color::Hex(0x2A0808), Color::Hex(0xB02820), static_cast<float>(light))
                    .Scaled(static_cast<float>(1.0 + 0.8 * highlight));
              }));
  // Steel bands.
  for (double x : {38.0, 90.0}) {
    canvas.Fill(place(Shape::Rect(x - 2.5, top - 1.5, x + 2.5, bottom + 1.5, 1.0)),
                paint(VerticalGradient(top, Color::Hex(0xD0D6DC), bottom, Color::Hex(0x40464E))));
  }
  // A hazard trefoil in the middle of the casing.
  canvas.Fill(place(Shape::Circle(layout_centre, 10.5)), Color::Hex(0xF0C020));
  for (int i = 0; i < 3; ++i) {
    const double angle = -kPi / 2.0 + i * kTwoPi / 3.0;
    std::vector<Point> blade{layout_centre};
    for (int step = 0; step <= 8; ++step) {
      const double a = angle - kPi / 6.0 + step * (kPi / 3.0) / 8.0;
      blade.push_back({layout_centre.x + 9.0 * std::cos(a), layout_centre.y + 9.0 * std::sin(a)});
    }
    canvas.Fill(place(Shape::Polygon(blade).Subtract(Shape::Circle(layout_centre, 2.6))),
                Color::Hex(0x141008));
  }
  canvas.Fill(place(Shape::Circle(layout_centre, 1.8)), Color::Hex(0x141008));
  // The arming light on top, glowing red.
  const Point lamp{64.0, 13.5};
  sprite.glow().Glow(place(Shape::Circle(lamp, 2.0)), Color::Hex(0xFF2010, 0.7f), 2.5 * kScale);
  canvas.Fill(place(Shape::Circle(lamp, 2.6)),
              paint(RadialGradient({63.3, 12.8}, 3.0, Color::Hex(0xFFD0C0), Color::Hex(0xE01808))));
  // A countdown readout under the drum, wired into the casing.
  const Shape readout_box = Shape::Rect(56, 50, 72, 62, 2.0);
  canvas.Fill(place(Shape::Segment({60, 50}, {58, 46}, 0.7)), Color::Hex(0xE8D020));
  canvas.Fill(place(Shape::Segment({68, 50}, {70, 46}, 0.7)), Color::Hex(0x3070E0));
  canvas.Fill(place(readout_box.Grown(0.8)), Color::Hex(0x3A4048));
  canvas.Fill(place(readout_box), Color::Hex(0x050808));
  const Point readout = at({64.0, 56.0});
  const int digits_height = ui.TextHeight("07", kReadoutLook);
  ui.Text(canvas, "07", kReadoutLook, static_cast<int>(std::lround(readout.x)),
          static_cast<int>(std::lround(readout.y - digits_height / 2.0)), Align::kCentre);
  return sprite.Flatten();
}

Image DrawRadar(TextPainter& text) {
  // As much plate right of and below the screen as left of and above it.
  constexpr int kWidth = kRadarScreenRight + 1 + kRadarScreenLeft;
  constexpr int kHeight = kRadarScreenBottom + 1 + kRadarScreenTop;
  Canvas canvas(kWidth, kHeight, kOpaqueBlack);
  MetalPlate(canvas, Color::Hex(0x1E2A24));
  const double left = kRadarScreenLeft;
  const double top = kRadarScreenTop;
  const double right = kRadarScreenRight + 1;
  const double bottom = kRadarScreenBottom + 1;
  // A recessed, glowing green rim round the screen.
  canvas.Fill(Shape::Rect(left - 3, top - 3, right + 3, bottom + 3, 2.0), Color::Hex(0x0A120E));
  canvas.Fill(Shape::Rect(left - 2, top - 2, right + 2, bottom + 2, 1.0),
              Color::Hex(kRadarRimGlowColor));
  canvas.Fill(Shape::Rect(left - 1, top - 1, right + 1, bottom + 1), Color::Hex(kRadarRimColor));
  // Range ticks along the rim on the plate.
  for (int i = 1; i < 4; ++i) {
    const double x = left + (right - left) * i / 4.0;
    const double y = top + (bottom - top) * i / 4.0;
    canvas.Fill(Shape::Rect(x - 0.5, bottom + 3, x + 0.5, bottom + 6), Color::Hex(0x60C078));
    canvas.Fill(Shape::Rect(left - 6, y - 0.5, left - 3, y + 0.5), Color::Hex(0x60C078));
    canvas.Fill(Shape::Rect(right + 3, y - 0.5, right + 6, y + 0.5), Color::Hex(0x60C078));
  }
  UiKit ui(text);
  ui.Text(canvas, "RADAR", kRadarLabelLook, kWidth / 2, -1, Align::kCentre);
  constexpr double kRivetInset = 4.0;  // pixels from the plate's edge
  for (Point p : {Point{kRivetInset, kRivetInset}, Point{kWidth - kRivetInset, kRivetInset},
                  Point{kRivetInset, kHeight - kRivetInset},
                  Point{kWidth - kRivetInset, kHeight - kRivetInset}}) {
    Rivet(canvas, p);
  }
  Image image = canvas.Flatten(kOpaqueBlack);
  // The screen itself: one exact colour, laid last, so the dots stand out on every pixel of it.
  for (int y = kRadarScreenTop; y <= kRadarScreenBottom; ++y) {
    for (int x = kRadarScreenLeft; x <= kRadarScreenRight; ++x) image.Set(x, y, kRadarScreenColor);
  }
  return image;
}

Image DrawExitArrow() {
  constexpr int kWidth = 64;
  constexpr int kHeight = 32;
  Canvas canvas(kWidth, kHeight, kOpaqueBlack);
  const Shape plate = Shape::Rect(0.5, 0.5, kWidth - 0.5, kHeight - 0.5, 6.0);
  canvas.Fill(plate, VerticalGradient(0, Color::Hex(0x0E2A1C), kHeight, Color::Hex(0x04100A)));
  canvas.Fill(plate.Outline(0.8), Color::Hex(0x3ACF6A));
  const Shape arrow =
      Shape::Polygon({{9, 12.5}, {36, 12.5}, {36, 6}, {55, 16}, {36, 26}, {36, 19.5}, {9, 19.5}});
  canvas.Glow(arrow, Color::Hex(0x30FF60, 0.55f), 2.0);
  canvas.Fill(arrow.Grown(0.8), Color::Hex(0x0A3018));
  canvas.Fill(arrow, VerticalGradient(6, Color::Hex(0xE0FFE8), 26, Color::Hex(0x40E070)));
  return canvas.Flatten(kOpaqueBlack);
}

Image DrawMissionComplete(TextPainter& text) {
  // The game blits the banner at window (240, 240): this width centres it in the window.
  constexpr int kBannerWindowLeft = 240;
  constexpr int kWidth = kWindowWidth - 2 * kBannerWindowLeft;
  constexpr int kHeight = 120;
  Canvas canvas(kWidth, kHeight, kOpaqueBlack);
  canvas.FillAll(VerticalGradient(0, Color::Hex(0x0C1A34), kHeight, Color::Hex(0x03060E)));
  // A double frame in gold with corner notches.
  canvas.Fill(Shape::Rect(2, 2, kWidth - 2, kHeight - 2, 8.0).Outline(1.0), Color::Hex(0xE8C060));
  canvas.Fill(Shape::Rect(7, 7, kWidth - 7, kHeight - 7, 5.0).Outline(0.5),
              Color::Hex(0xE8C060, 0.5f));
  for (Point p : {Point{7, 7}, Point{kWidth - 7.0, 7}, Point{7, kHeight - 7.0},
                  Point{kWidth - 7.0, kHeight - 7.0}}) {
    canvas.Fill(Shape::Circle(p, 2.5), Color::Hex(0xFFE090));
  }
  UiKit ui(text);
  // Two lines: the words side by side would not fit the banner at a size that reads at a glance.
  ui.Text(canvas, "MISSION", kBannerTitleLook, kWidth / 2, 14, Align::kCentre);
  ui.Text(canvas, "COMPLETE", kBannerTitleLook, kWidth / 2, 40, Align::kCentre);
  ui.Divider(canvas, 22, kWidth - 22, 76, Color::Hex(0xE8C060, 0.8f));
  ui.Text(canvas, "Well done, pilot.", kBannerLineLook, kWidth / 2, 84, Align::kCentre);
  return canvas.Flatten(kOpaqueBlack);
}

}  // namespace datagen
