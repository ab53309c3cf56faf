#include "datagen/art/sprite_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <vector>

#include "datagen/base/angles.h"
#include "datagen/base/seeded_random.h"
#include "datagen/base/value_noise.h"
#include "datagen/paint/keyed_sprite.h"
#include "datagen/paint/text_look.h"
#include "datagen/paint/ui_kit.h"

namespace datagen {
namespace {

constexpr int kShipSize = 32;  // pixels, player, enemy and shots

// Shading light for the round things: from the upper left, towards the viewer (unit vector).
constexpr double kLightX = -0.5;
constexpr double kLightY = -0.6;
constexpr double kLightZ = 0.62;

// Lambert lighting of a sphere-like surface whose normal is (nx, ny, nz).
double Lit(double nx, double ny, double nz) {
  return std::max(0.0, nx * kLightX + ny * kLightY + nz * kLightZ);
}

// A point at `radius` from `centre` in direction `angle` (radians, 0 = right, clockwise because
// y grows downwards).
Point Polar(Point centre, double radius, double angle) {
  return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

// Metal lit from the left: brighter towards smaller x across the span [left, right].
Paint SideLit(double left, double right, const Color& lit, const Color& shaded) {
  return [=](double x, double) {
    return Mix(lit, shaded, static_cast<float>((x - left) / (right - left)));
  };
}

constexpr Point kShotCentre{16.0, 16.0};

}  // namespace

void PaintPlayerShip(Canvas& body, Canvas& glow, Point offset, double scale) {
  const auto place = [&](const Shape& s) { return s.Placed(offset, scale); };
  const auto paint = [&](const Paint& p) -> Paint {
    return [=](double x, double y) { return p((x - offset.x) / scale, (y - offset.y) / scale); };
  };

  // Engine flames first: light that the hull partly covers.
  for (double nozzle_x : {13.0, 19.0}) {
    const Shape flame = place(Shape::Ellipse({nozzle_x, 28.2}, 1.6, 2.2));
    glow.Glow(flame, Color::Hex(0xFF7A1A, 0.85f), 1.0 * scale);
    glow.Fill(flame, Color::Hex(0xFFE9A0));
  }

  const Shape wings = place(Shape::Polygon(
      {{16, 8}, {29.5, 22}, {29.5, 26}, {21, 24.5}, {11, 24.5}, {2.5, 26}, {2.5, 22}}));
  const Shape hull = place(Shape::Polygon({{16, 1.5},
                                           {18.3, 6},
                                           {19.6, 12},
                                           {20.4, 21},
                                           {19.6, 27},
                                           {12.4, 27},
                                           {11.6, 21},
                                           {12.4, 12},
                                           {13.7, 6}}));
  const Shape nozzles = place(
      Shape::Rect(11.2, 24.5, 14.8, 27.8, 0.6).Union(Shape::Rect(17.2, 24.5, 20.8, 27.8, 0.6)));
  // A dark rim round the whole craft keeps it readable over rocks and stations.
  body.Fill(wings.Union(hull).Union(nozzles).Grown(0.9 * scale), Color::Hex(0x141C2C));
  body.Fill(nozzles, Color::Hex(0x3A4250));
  body.Fill(wings, paint([](double x, double y) {
              // Blue wings, the leading edges lighter.
              const float edge = static_cast<float>(std::clamp((y - 8.0) / 16.0, 0.0, 1.0));
              const Color near = Color::Hex(0x4F8FE0);
              const Color far = Color::Hex(0x1E3C78);
              return Mix(near, far, edge * 0.7f + static_cast<float>(x > 16 ? 0.15 : 0.0));
            }));
  // Cyan stripes along the wings.
  for (double side : {-1.0, 1.0}) {
    body.Fill(place(Shape::Segment({16 + side * 6, 15}, {16 + side * 12, 21.5}, 0.7)),
              Color::Hex(0x7FE8FF));
  }
  body.Fill(hull, paint(SideLit(11.6, 20.4, Color::Hex(0xE8EEF4), Color::Hex(0x7C8A9C))));
  // A centre seam down the spine.
  body.Fill(place(Shape::Segment({16, 17}, {16, 25}, 0.35)), Color::Hex(0x5A6678));
  // The canopy: dark glass with a cyan sheen and a glint.
  const Shape canopy = place(Shape::Ellipse({16, 11.5}, 2.1, 4.2));
  body.Fill(canopy.Grown(0.5 * scale), Color::Hex(0x1A2438));
  body.Fill(canopy, paint(VerticalGradient(7.5, Color::Hex(0x9FF4FF), 15.5, Color::Hex(0x1F6FA0))));
  body.Fill(place(Shape::Circle({15.2, 9.8}, 0.8)), Color::Hex(0xF4FFFF));
  // Wing-tip lights: red on the left, green on the right.
  body.Fill(place(Shape::Circle({3.5, 24.3}, 0.9)), Color::Hex(0xFF4040));
  body.Fill(place(Shape::Circle({28.5, 24.3}, 0.9)), Color::Hex(0x50FF70));
}

Picture DrawPlayer() {
  KeyedSprite sprite(kShipSize, kShipSize, kBlackKey);
  PaintPlayerShip(sprite.body(), sprite.glow(), {0, 0}, 1.0);
  return sprite.Flatten();
}

Picture DrawEnemy() {
  KeyedSprite sprite(kShipSize, kShipSize, kBlackKey);
  const Point centre{16.0, 16.0};
  // Four hooked claws on the diagonals, all bent the same way round as if the drone spins,
  // then the armoured disc, then the glowing eye.
  std::vector<Shape> claws;
  Shape outline = Shape::Circle(centre, 9.6);
  for (int i = 0; i < 4; ++i) {
    const double angle = kPi / 4.0 + i * kPi / 2.0;
    const Shape claw =
        Shape::Polygon({Polar(centre, 6.0, angle - 0.55), Polar(centre, 11.5, angle - 0.2),
                        Polar(centre, 15.2, angle + 0.32), Polar(centre, 12.0, angle + 0.25),
                        Polar(centre, 8.0, angle + 0.6)});
    claws.push_back(claw);
    outline = outline.Union(claw);
  }
  const Shape disc = Shape::Circle(centre, 9.6);
  sprite.glow().Glow(Shape::Circle(centre, 3.0), Color::Hex(0xFF2040, 0.6f), 2.0);
  Canvas& body = sprite.body();
  body.Fill(outline.Grown(0.9), Color::Hex(0x1C0818));
  const Paint claw_paint = RadialGradient(centre, 15.0, Color::Hex(0x901030), Color::Hex(0xFF3A58));
  for (const Shape& claw : claws) body.Fill(claw, claw_paint);
  body.Fill(disc, [centre](double x, double y) {
    const double nx = (x - centre.x) / 9.6;
    const double ny = (y - centre.y) / 9.6;
    const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
    return Mix(Color::Hex(0x3A1050), Color::Hex(0xC070F0),
               static_cast<float>(Lit(nx, ny, nz) * 1.1));
  });
  // A groove round the eye socket.
  body.Fill(Shape::Ring(centre, 6.2, 0.6), Color::Hex(0x24082E));
  body.Fill(Shape::Circle(centre, 4.2), Color::Hex(0x1A0410));
  body.Fill(Shape::Circle(centre, 3.4),
            RadialGradient({15.3, 15.3}, 3.6, Color::Hex(0xFFF0A0), Color::Hex(0xE01030)));
  return sprite.Flatten();
}

Picture DrawIceShot() {
  KeyedSprite sprite(kShipSize, kShipSize, kBlackKey);
  sprite.glow().Glow(Shape::Circle(kShotCentre, 3.0), Color::Hex(0x3AA8FF, 0.55f), 1.6);
  // A four-pointed sparkle over a small crystal ball.
  const Shape sparkle = Shape::Polygon({{16, 10.5},
                                        {17.2, 14.8},
                                        {21.5, 16},
                                        {17.2, 17.2},
                                        {16, 21.5},
                                        {14.8, 17.2},
                                        {10.5, 16},
                                        {14.8, 14.8}});
  Canvas& body = sprite.body();
  body.Fill(sparkle, Color::Hex(0x9FDCFF));
  body.Fill(Shape::Circle(kShotCentre, 3.0),
            RadialGradient({15.2, 15.2}, 3.6, Color::Hex(0xFFFFFF), Color::Hex(0x58B8FF)));
  return sprite.Flatten();
}

Picture DrawPlasmaShot() {
  KeyedSprite sprite(kShipSize, kShipSize, kBlackKey);
  sprite.glow().Glow(Shape::Circle(kShotCentre, 3.4), Color::Hex(0xFF5010, 0.7f), 1.5);
  sprite.body().Fill(Shape::Circle(kShotCentre, 3.8),
                     RadialGradient({15.4, 15.4}, 4.2, Color::Hex(0xFFFFD0), Color::Hex(0xFF6A10)));
  return sprite.Flatten();
}

namespace {

// ---------------------------------------------------------------------------------------------
// Asteroid

constexpr int kAsteroidSize = 96;
constexpr Point kAsteroidCentre{48.0, 48.0};
constexpr double kAsteroidRadius = 38.0;  // pixels, before the bumps
constexpr std::uint64_t kAsteroidSeed = 0xA57E801D;

struct Crater {
  Point centre;
  double radius;
};

}  // namespace

Picture DrawAsteroid() {
  KeyedSprite sprite(kAsteroidSize, kAsteroidSize, kWhiteKey);
  SeededRandom random(kAsteroidSeed);
  // The outline: a circle with random lumps, a sum of sines of the angle.
  // Harmonics 2 to 13: the low ones give the lumps, the high ones a rough edge.
  std::array<double, 12> amplitude{};
  std::array<double, 12> phase{};
  for (std::size_t i = 0; i < amplitude.size(); ++i) {
    amplitude[i] = random.Range(0.04, 0.09) / (i + 1.0);
    phase[i] = random.Range(0.0, kTwoPi);
  }
  const auto radius_at = [=](double angle) {
    double r = 1.0;
    for (std::size_t i = 0; i < amplitude.size(); ++i)
      r += amplitude[i] * std::sin((i + 2) * angle + phase[i]);
    return kAsteroidRadius * r;
  };
  std::vector<Point> corners;
  constexpr int kOutlineCorners = 120;
  for (int i = 0; i < kOutlineCorners; ++i) {
    const double angle = kTwoPi * i / kOutlineCorners;
    corners.push_back(Polar(kAsteroidCentre, radius_at(angle), angle));
  }
  const Shape rock = Shape::Polygon(corners);

  std::vector<Crater> craters;
  constexpr int kCraterCount = 9;
  while (static_cast<int>(craters.size()) < kCraterCount) {
    const double angle = random.Range(0.0, kTwoPi);
    const double distance = std::sqrt(random.Uniform()) * 0.72;
    const double r = random.Range(3.0, 8.5);
    const Point c = Polar(kAsteroidCentre, distance * radius_at(angle) - r * 0.3, angle);
    bool overlaps = false;
    for (const Crater& other : craters) {
      if (std::hypot(c.x - other.centre.x, c.y - other.centre.y) < r + other.radius + 1.5)
        overlaps = true;
    }
    if (!overlaps) craters.push_back({c, r});
  }

  const ValueNoise grain(kAsteroidSeed);
  const Color dark = Color::Hex(0x4A4038);
  const Color light = Color::Hex(0x9A8C7C);
  Canvas& body = sprite.body();
  body.Fill(rock.Grown(1.0), Color::Hex(0x221C18));
  body.Fill(rock, [&](double x, double y) {
    const double dx = x - kAsteroidCentre.x;
    const double dy = y - kAsteroidCentre.y;
    const double edge = radius_at(std::atan2(dy, dx));
    // A lumpy sphere: the normal from the position relative to the local radius.
    double nx = dx / (edge + 2.0);
    double ny = dy / (edge + 2.0);
    double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
    double rim_light = 0.0;
    for (const Crater& crater : craters) {
      const double cx = (x - crater.centre.x) / crater.radius;
      const double cy = (y - crater.centre.y) / crater.radius;
      const double d = std::hypot(cx, cy);
      if (d < 1.0) {
        // Inside the bowl the surface tilts towards the crater's middle.
        nx = -cx * 0.7 + nx * 0.3;
        ny = -cy * 0.7 + ny * 0.3;
        nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
      } else if (d < 1.3) {
        // The raised lip catches light on its far side.
        rim_light = std::max(rim_light,
                             (1.3 - d) / 0.3 * 0.35 * std::max(0.0, cx * kLightX + cy * kLightY));
      }
    }
    const double texture = grain.Fractal(x / 9.0, y / 9.0, 4);
    Color c = Mix(dark, light, static_cast<float>(texture * 1.2 - 0.1));
    const double shade = 0.12 + 1.25 * Lit(nx, ny, nz) + rim_light;
    return c.Scaled(static_cast<float>(shade));
  });
  // Specks of brighter mineral.
  for (int i = 0; i < 40; ++i) {
    const double angle = random.Range(0.0, kTwoPi);
    const Point p =
        Polar(kAsteroidCentre, std::sqrt(random.Uniform()) * 0.85 * radius_at(angle), angle);
    body.Fill(Shape::Circle(p, 0.6), Color::Hex(0xB0A490, 0.5f));
  }
  return sprite.Flatten();
}

namespace {
// ---------------------------------------------------------------------------------------------
// Black hole

constexpr int kBlackHoleSize = 64;
constexpr Point kBlackHoleCentre{32.0, 32.0};
constexpr double kHorizonRadius = 8.0;  // pixels: the dark heart
constexpr double kSwirlRadius = 24.0;   // pixels: where the bright rim runs
constexpr int kSpiralArms = 3;
constexpr double kSpiralTwist = 7.0;  // radians of turn per e-fold of radius
}  // namespace

Picture DrawBlackHole() {
  KeyedSprite sprite(kBlackHoleSize, kBlackHoleSize, kBlackKey);
  const Point c = kBlackHoleCentre;
  // Violet light spilling out past the rim.
  sprite.glow().Glow(Shape::Ring(c, kSwirlRadius, 1.0), Color::Hex(0x9A60FF, 0.75f), 2.2);
  Canvas& body = sprite.body();
  body.Fill(Shape::Circle(c, kSwirlRadius + 1.2), [c](double x, double y) {
    const double dx = x - c.x;
    const double dy = y - c.y;
    const double r = std::hypot(dx, dy);
    const double angle = std::atan2(dy, dx);
    // Spiral arms winding in: bright where the cosine peaks.
    const double arm = 0.5 + 0.5 * std::cos(kSpiralArms * angle + kSpiralTwist * std::log(r + 1.0));
    const double outward =
        std::clamp((r - kHorizonRadius) / (kSwirlRadius - kHorizonRadius), 0.0, 1.0);
    const Color deep = Color::Hex(0x0A0414);
    const Color swirl =
        Mix(Color::Hex(0x4A1C90), Color::Hex(0xA678FF), static_cast<float>(outward));
    return Mix(deep, swirl, static_cast<float>(std::pow(arm, 1.2) * (0.1 + 0.9 * outward)));
  });
  // The bright rim, with a hotter thread along it.
  body.Fill(Shape::Ring(c, kSwirlRadius, 1.6), Color::Hex(0xB48CFF));
  body.Fill(Shape::Ring(c, kSwirlRadius, 0.6), Color::Hex(0xF0E4FF));
  // The horizon: the darkest part, edged by a faint ring of light.
  body.Fill(Shape::Ring(c, kHorizonRadius + 0.6, 0.6), Color::Hex(0x6E58C8));
  body.Fill(Shape::Circle(c, kHorizonRadius), Color::Hex(0x05020A));
  return sprite.Flatten();
}

namespace {
// ---------------------------------------------------------------------------------------------
// Outpost

constexpr int kOutpostSize = 256;
constexpr Point kOutpostCentre{128.0, 128.0};
constexpr double kHubRadius = 30.0;
constexpr double kRingRadius = 66.0;
constexpr double kRingHalfWidth = 8.0;
constexpr double kPanelInner = 84.0;   // where the solar arrays start, from the centre
constexpr double kPanelOuter = 118.0;  // and end
constexpr double kPanelHalfWidth = 11.0;

// A rectangle along a direction from the centre: from `inner` to `outer` out, `half_width` across.
Shape RadialBar(Point centre, double angle, double inner, double outer, double half_width) {
  const double cx = std::cos(angle);
  const double cy = std::sin(angle);
  const auto at = [&](double along, double across) {
    return Point{centre.x + cx * along - cy * across, centre.y + cy * along + cx * across};
  };
  return Shape::Polygon({at(inner, -half_width), at(outer, -half_width), at(outer, half_width),
                         at(inner, half_width)});
}

// Panel metal lit from the upper left: a plain gradient across the picture, with a faint
// brushed grain.
Color Metal(double x, double y, const Color& base) {
  const double across = ((x - kOutpostCentre.x) + (y - kOutpostCentre.y)) / kOutpostSize;
  const double grain = 0.04 * std::sin((x - y) * 1.7);
  return base.Scaled(static_cast<float>(1.0 - 0.6 * across + grain));
}
}  // namespace

Picture DrawOutpost() {
  KeyedSprite sprite(kOutpostSize, kOutpostSize, kBlackKey);
  const Point c = kOutpostCentre;
  Canvas& body = sprite.body();
  Canvas& glow = sprite.glow();

  // Solar arrays on the diagonals: a truss out from the ring, two blue panels on it.
  Shape frame_outline = Shape::Circle(c, kRingRadius + kRingHalfWidth);
  std::vector<Shape> panels;
  std::vector<Shape> trusses;
  for (int i = 0; i < 4; ++i) {
    const double angle = kPi / 4.0 + i * kPi / 2.0;
    trusses.push_back(RadialBar(c, angle, kRingRadius, kPanelOuter + 2.0, 2.2));
    panels.push_back(RadialBar(c, angle, kPanelInner, kPanelOuter, kPanelHalfWidth));
  }
  // Spokes and docking arms on the axes.
  std::vector<Shape> spokes;
  std::vector<Shape> docks;
  for (int i = 0; i < 4; ++i) {
    const double angle = i * kPi / 2.0;
    spokes.push_back(RadialBar(c, angle, kHubRadius - 2.0, kRingRadius, 4.5));
    docks.push_back(RadialBar(c, angle, kRingRadius, kRingRadius + 20.0, 7.0));
  }
  for (const Shape& s : panels) frame_outline = frame_outline.Union(s);
  for (const Shape& s : trusses) frame_outline = frame_outline.Union(s);
  for (const Shape& s : docks) frame_outline = frame_outline.Union(s);

  body.Fill(frame_outline.Grown(1.5), Color::Hex(0x10141C));
  // The deck inside the ring: dark plating divided into sectors.
  body.Fill(Shape::Circle(c, kRingRadius), [c](double x, double y) {
    const double angle = std::atan2(y - c.y, x - c.x);
    const double r = std::hypot(x - c.x, y - c.y);
    const double sector = std::fmod(angle + kTwoPi, kPi / 8.0) * r;  // pixels from a seam
    const bool seam = sector < 1.0 || std::abs(r - 48.0) < 0.6;
    return seam ? Color::Hex(0x0E1118) : Metal(x, y, Color::Hex(0x2A323E));
  });
  for (const Shape& truss : trusses) {
    body.Fill(truss, [](double x, double y) { return Metal(x, y, Color::Hex(0x707884)); });
  }
  for (std::size_t i = 0; i < panels.size(); ++i) {
    const double angle = kPi / 4.0 + i * kPi / 2.0;
    const double ax = std::cos(angle);
    const double ay = std::sin(angle);
    body.Fill(panels[i], [=](double x, double y) {
      // Cells in a grid along and across the panel, each with a sheen.
      const double along = (x - c.x) * ax + (y - c.y) * ay;
      const double across = -(x - c.x) * ay + (y - c.y) * ax;
      const double cell_along = std::fmod(along - kPanelInner, 8.5);
      const double cell_across = std::fmod(across + kPanelHalfWidth + 100.0, 5.5);
      const bool gap = cell_along < 1.0 || cell_across < 0.9;
      if (gap) return Color::Hex(0x8A93A0);
      const double sheen = 0.5 + 0.5 * std::sin((along + across) * 0.09);
      return Mix(Color::Hex(0x14306A), Color::Hex(0x3A78C8), static_cast<float>(sheen));
    });
  }
  for (const Shape& dock : docks) {
    body.Fill(dock, [](double x, double y) { return Metal(x, y, Color::Hex(0x9AA2AE)); });
  }
  // The habitat ring, shaded as a tube: lit along its upper-left side.
  body.Fill(Shape::Ring(c, kRingRadius, kRingHalfWidth), [c](double x, double y) {
    const double dx = x - c.x;
    const double dy = y - c.y;
    const double r = std::hypot(dx, dy);
    const double across = (r - kRingRadius) / kRingHalfWidth;  // -1 inner edge .. 1 outer
    const double nx = dx / r * across;
    const double ny = dy / r * across;
    const double nz = std::sqrt(std::max(0.0, 1.0 - across * across));
    return Mix(Color::Hex(0x3A404A), Color::Hex(0xD8DEE6),
               static_cast<float>(0.2 + 0.9 * Lit(nx, ny, nz)));
  });
  // Lit windows along the ring.
  constexpr int kWindows = 36;
  for (int i = 0; i < kWindows; ++i) {
    if (i % 9 == 0) continue;  // where the spokes join
    const double angle = kTwoPi * i / kWindows;
    const Point p = Polar(c, kRingRadius, angle);
    body.Fill(Shape::Circle(p, 1.3), Color::Hex(0xFFD890));
  }
  for (const Shape& spoke : spokes) {
    body.Fill(spoke.Grown(1.0), Color::Hex(0x10141C));
    body.Fill(spoke, [](double x, double y) { return Metal(x, y, Color::Hex(0x8A929E)); });
  }
  // The hub: a domed core with rings of plating and a command turret.
  const Shape hub = Shape::Circle(c, kHubRadius);
  body.Fill(hub.Grown(1.5), Color::Hex(0x10141C));
  body.Fill(hub, [c](double x, double y) {
    const double nx = (x - c.x) / kHubRadius;
    const double ny = (y - c.y) / kHubRadius;
    const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
    return Mix(Color::Hex(0x3C4450), Color::Hex(0xE4E8EE),
               static_cast<float>(0.15 + 0.95 * Lit(nx, ny, nz)));
  });
  body.Fill(Shape::Ring(c, 20.0, 0.8), Color::Hex(0x2A303A, 0.8f));
  body.Fill(Shape::Ring(c, 12.0, 0.8), Color::Hex(0x2A303A, 0.8f));
  // Red warning lights round the hub and green ones at the dock ends; a red core light.
  for (int i = 0; i < 8; ++i) {
    const Point p = Polar(c, 25.0, kPi / 8.0 + i * kPi / 4.0);
    glow.Glow(Shape::Circle(p, 1.0), Color::Hex(0xFF3020, 0.6f), 1.5);
    body.Fill(Shape::Circle(p, 1.4), Color::Hex(0xFF5040));
  }
  for (int i = 0; i < 4; ++i) {
    const Point p = Polar(c, kRingRadius + 17.0, i * kPi / 2.0);
    glow.Glow(Shape::Circle(p, 1.5), Color::Hex(0x40FF70, 0.7f), 2.5);
    body.Fill(Shape::Circle(p, 2.0), Color::Hex(0xA0FFB0));
  }
  for (int i = 0; i < 4; ++i) {
    const Point p = Polar(c, kPanelOuter + 2.0, kPi / 4.0 + i * kPi / 2.0);
    glow.Glow(Shape::Circle(p, 1.2), Color::Hex(0xFF3020, 0.7f), 2.0);
    body.Fill(Shape::Circle(p, 1.8), Color::Hex(0xFF7060));
  }
  body.Fill(Shape::Circle(c, 6.0), Color::Hex(0x202630));
  body.Fill(Shape::Circle(c, 4.0),
            RadialGradient({127, 127}, 4.5, Color::Hex(0xFFC0A0), Color::Hex(0xD02010)));
  return sprite.Flatten();
}

namespace {
constexpr int kEscapeSize = 128;
constexpr double kFrameInset = 5.0;      // pixels from the picture's edge to the frame's middle
constexpr double kFrameHalfWidth = 1.5;  // pixels
constexpr double kBracketLength = 22.0;  // pixels along each side from a corner
constexpr double kBracketHalfWidth = 3.0;
// The word in the square, pale green shading darker on the body...
constexpr TextLook kExitLook =
    TextLook::Bold(22).Spaced(3).Shaded(Color::Hex(0xD8FFE0), Color::Hex(0x50E070));
// ...and its light alone on the glow.
constexpr TextLook kExitGlowLook =
    kExitLook.WithoutLetters().WithHalo(Color::Hex(0x30FF60, 0.9f), 3);
}  // namespace

Picture DrawEscapeMarker(TextPainter& text) {
  KeyedSprite sprite(kEscapeSize, kEscapeSize, kBlackKey);
  const double lo = kFrameInset;
  const double hi = kEscapeSize - kFrameInset;
  const Shape square = Shape::Rect(lo, lo, hi, hi);
  const Shape frame = square.Outline(kFrameHalfWidth);
  // Heavier brackets on the corners: each an L of two strokes pointing into the square.
  Shape brackets = frame;
  for (const auto& [corner, dx, dy] : std::array<std::tuple<Point, double, double>, 4>{
           {{{lo, lo}, 1, 1}, {{hi, lo}, -1, 1}, {{lo, hi}, 1, -1}, {{hi, hi}, -1, -1}}}) {
    brackets = brackets
                   .Union(Shape::Segment(corner, {corner.x + dx * kBracketLength, corner.y},
                                         kBracketHalfWidth))
                   .Union(Shape::Segment(corner, {corner.x, corner.y + dy * kBracketLength},
                                         kBracketHalfWidth));
  }
  sprite.glow().Glow(brackets, Color::Hex(0x30FF60, 0.6f), 2.5);
  sprite.body().Fill(brackets, Color::Hex(0x40E060));
  sprite.body().Fill(frame, Color::Hex(0x7CFF96));
  // A white-hot line along the middle of the frame.
  sprite.body().Fill(square.Outline(0.5), Color::Hex(0xE0FFE6));

  UiKit ui(text);
  const int top = (kEscapeSize - ui.TextHeight("EXIT", kExitLook)) / 2;
  ui.Text(sprite.body(), "EXIT", kExitLook, kEscapeSize / 2, top, Align::kCentre);
  ui.Text(sprite.glow(), "EXIT", kExitGlowLook, kEscapeSize / 2, top, Align::kCentre);
  return sprite.Flatten();
}

}  // namespace datagen
