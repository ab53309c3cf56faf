#include "datagen/panel_art.h"

#include <algorithm>
#include <cmath>

#include "datagen/angles.h"
#include "datagen/canvas.h"
#include "datagen/game_window.h"
#include "datagen/ui_kit.h"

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
constexpr std::uint32_t kRadarScreenColor = 0x001000;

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

Image DrawBomb(TextPainter& text) {
  constexpr int kWidth = 128;
  constexpr int kHeight = 64;
  constexpr double kStripe = 6.0;  // width of the hazard border, pixels
  Canvas canvas(kWidth, kHeight, kOpaqueBlack);
  // Hazard stripes round the edge, dark plate inside.
  canvas.FillAll([](double x, double y) {
    const bool yellow = std::fmod(x + y, 12.0) < 6.0;
    return yellow ? Color::Hex(0xE8B818) : Color::Hex(0x18140C);
  });
  const Shape inner = Shape::Rect(kStripe, kStripe, kWidth - kStripe, kHeight - kStripe, 2.0);
  canvas.Fill(inner.Grown(1.0), Color::Hex(0x050505));
  canvas.Fill(inner, VerticalGradient(kStripe, Color::Hex(0x2A2E34), kHeight - kStripe,
                                      Color::Hex(0x121418)));

  // The casing: a drum lying on its side, shaded as a cylinder.
  const double top = 17.0;
  const double bottom = 47.0;
  const Shape casing = Shape::Rect(26, top, 102, bottom, 9.0);
  canvas.Fill(casing.Grown(1.0), Color::Hex(0x080808));
  canvas.Fill(casing, [=](double, double y) {
    const double across = (y - top) / (bottom - top);  // 0 top .. 1 bottom
    const double light = std::pow(std::sin(kPi * std::clamp(across * 0.9 + 0.05, 0.0, 1.0)), 0.7);
    const double highlight = std::exp(-std::pow((across - 0.3) / 0.08, 2.0));
    return Mix(Color::Hex(0x2A0808), Color::Hex(0xB02820), static_cast<float>(light))
        .Scaled(static_cast<float>(1.0 + 0.8 * highlight));
  });
  // Steel bands and end caps.
  for (double x : {38.0, 90.0}) {
    canvas.Fill(Shape::Rect(x - 2.5, top - 1.5, x + 2.5, bottom + 1.5, 1.0),
                VerticalGradient(top, Color::Hex(0xD0D6DC), bottom, Color::Hex(0x40464E)));
  }
  // A hazard trefoil in the middle of the casing.
  const Point centre{64.0, 32.0};
  canvas.Fill(Shape::Circle(centre, 10.5), Color::Hex(0xF0C020));
  for (int i = 0; i < 3; ++i) {
    const double angle = -kPi / 2.0 + i * kTwoPi / 3.0;
    std::vector<Point> blade{centre};
    for (int step = 0; step <= 8; ++step) {
      const double a = angle - kPi / 6.0 + step * (kPi / 3.0) / 8.0;
      blade.push_back({centre.x + 9.0 * std::cos(a), centre.y + 9.0 * std::sin(a)});
    }
    canvas.Fill(Shape::Polygon(blade).Subtract(Shape::Circle(centre, 2.6)), Color::Hex(0x141008));
  }
  canvas.Fill(Shape::Circle(centre, 1.8), Color::Hex(0x141008));

  // The arming light on top, glowing red, and a countdown readout on the right end.
  const Point lamp{64.0, 13.5};
  canvas.Glow(Shape::Circle(lamp, 2.0), Color::Hex(0xFF2010, 0.7f), 2.5);
  canvas.Fill(Shape::Circle(lamp, 2.6),
              RadialGradient({63.3, 12.8}, 3.0, Color::Hex(0xFFD0C0), Color::Hex(0xE01808)));
  canvas.Fill(Shape::Rect(104, 24, 119, 40, 2.0), Color::Hex(0x050808));
  UiKit ui(text);
  TextLook digits;
  digits.face = FontFace::kBold;
  digits.size = 9;
  digits.top = Color::Hex(0xFF5040);
  digits.bottom = Color::Hex(0xFF2010);
  digits.halo = Color::Hex(0xFF2010, 0.6f);
  digits.halo_radius = 1;
  ui.Text(canvas, "07", digits, 112, 27, Align::kCentre);
  // Wires from the readout into the casing.
  canvas.Fill(Shape::Segment({104, 34}, {101, 37}, 0.7), Color::Hex(0xE8D020));
  canvas.Fill(Shape::Segment({104, 30}, {101, 27}, 0.7), Color::Hex(0x3070E0));
  for (Point p : {Point{10, 10}, Point{118, 10}, Point{10, 54}, Point{118, 54}}) Rivet(canvas, p);
  return canvas.Flatten(kOpaqueBlack);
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
  canvas.Fill(Shape::Rect(left - 2, top - 2, right + 2, bottom + 2, 1.0), Color::Hex(0x1E8A3C));
  canvas.Fill(Shape::Rect(left - 1, top - 1, right + 1, bottom + 1), Color::Hex(0x60F080));
  // Range ticks along the rim on the plate.
  for (int i = 1; i < 4; ++i) {
    const double x = left + (right - left) * i / 4.0;
    const double y = top + (bottom - top) * i / 4.0;
    canvas.Fill(Shape::Rect(x - 0.5, bottom + 3, x + 0.5, bottom + 6), Color::Hex(0x60C078));
    canvas.Fill(Shape::Rect(left - 6, y - 0.5, left - 3, y + 0.5), Color::Hex(0x60C078));
    canvas.Fill(Shape::Rect(right + 3, y - 0.5, right + 6, y + 0.5), Color::Hex(0x60C078));
  }
  UiKit ui(text);
  TextLook label;
  label.face = FontFace::kBold;
  label.size = 7;
  label.letter_spacing = 2;
  label.top = Color::Hex(0xA0FFB8);
  label.bottom = Color::Hex(0x50C070);
  ui.Text(canvas, "RADAR", label, kWidth / 2, -1, Align::kCentre);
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
  TextLook title;
  title.face = FontFace::kBold;
  title.size = 20;
  title.letter_spacing = 1;
  title.top = Color::Hex(0xFFF6D8);
  title.bottom = Color::Hex(0xF0A830);
  title.halo = Color::Hex(0xFFA020, 0.45f);
  title.halo_radius = 3;
  title.shadow = Color::Hex(0x000000, 0.8f);
  // Two lines: the words side by side would not fit the banner at a size that reads at a glance.
  ui.Text(canvas, "MISSION", title, kWidth / 2, 14, Align::kCentre);
  ui.Text(canvas, "COMPLETE", title, kWidth / 2, 40, Align::kCentre);
  ui.Divider(canvas, 22, kWidth - 22, 76, Color::Hex(0xE8C060, 0.8f));
  TextLook subtitle;
  subtitle.size = 13;
  subtitle.top = Color::Hex(0xB8D8FF);
  subtitle.bottom = Color::Hex(0x88B0E8);
  ui.Text(canvas, "Well done, pilot.", subtitle, kWidth / 2, 84, Align::kCentre);
  return canvas.Flatten(kOpaqueBlack);
}

}  // namespace datagen
