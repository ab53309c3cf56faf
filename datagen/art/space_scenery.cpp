#include "datagen/art/space_scenery.h"

#include <algorithm>
#include <cmath>

#include "datagen/base/seeded_random.h"
#include "datagen/base/value_noise.h"

namespace datagen {
namespace {

constexpr double kNebulaScale = 1.0 / 170.0;  // noise cells per pixel: clouds a few hundred px wide
constexpr int kNebulaOctaves = 5;
constexpr double kBigStarChance = 0.04;

}  // namespace

void SpaceScenery::Backdrop(Canvas& canvas, const Color& nebula_a, const Color& nebula_b,
                            int star_count) const {
  const ValueNoise density(seed_);
  const ValueNoise tint(seed_ ^ 0x7A11u);
  const double h = canvas.height();
  canvas.FillAll([&](double x, double y) {
    // Darker at the top, a touch of blue towards the bottom.
    Color sky = Mix(Color::Hex(0x02030A), Color::Hex(0x070A1C), static_cast<float>(y / h));
    const double cloud = density.Fractal(x * kNebulaScale, y * kNebulaScale, kNebulaOctaves);
    // Only the denser parts of the noise show, so clouds have clear gaps between them.
    const double amount = std::pow(std::clamp((cloud - 0.42) / 0.4, 0.0, 1.0), 1.6);
    const double hue = tint.Fractal(x * kNebulaScale * 0.7 + 11.0, y * kNebulaScale * 0.7, 3);
    const Color gas = Mix(nebula_a, nebula_b, static_cast<float>(hue * 1.6 - 0.3));
    sky = Mix(sky, gas, static_cast<float>(amount * gas.a));
    return sky.WithAlpha(1.0f);
  });
  SeededRandom random(seed_ + 1);
  for (int i = 0; i < star_count; ++i) {
    const Point p{random.Range(0.0, canvas.width()), random.Range(0.0, canvas.height())};
    // Most stars are faint; brightness is skewed towards the dim end.
    const double brightness = 0.25 + 0.75 * std::pow(random.Uniform(), 3.0);
    const double warmth = random.Uniform();
    const Color colour =
        Mix(Color::Hex(0xAFC8FF), Color::Hex(0xFFE6C0), static_cast<float>(warmth));
    if (random.Uniform() < kBigStarChance) {
      canvas.Glow(Shape::Circle(p, 0.6), colour.WithAlpha(0.5f), 2.0);
      // A faint cross of light on the brightest.
      canvas.Glow(Shape::Segment({p.x - 6, p.y}, {p.x + 6, p.y}, 0.2), colour.WithAlpha(0.25f),
                  0.8);
      canvas.Glow(Shape::Segment({p.x, p.y - 6}, {p.x, p.y + 6}, 0.2), colour.WithAlpha(0.25f),
                  0.8);
      canvas.Fill(Shape::Circle(p, 1.1), Color::Hex(0xFFFFFF));
    } else {
      canvas.Fill(Shape::Circle(p, 0.55), colour.WithAlpha(static_cast<float>(brightness)));
    }
  }
}

void SpaceScenery::Planet(Canvas& canvas, Point centre, double radius, const Color& surface,
                          const Color& atmosphere) const {
  const ValueNoise bands(seed_ ^ 0x91A7u);
  const Shape disc = Shape::Circle(centre, radius);
  canvas.Glow(disc, atmosphere.WithAlpha(0.35f), radius * 0.03);
  canvas.Fill(disc, [=, &bands](double x, double y) {
    const double nx = (x - centre.x) / radius;
    const double ny = (y - centre.y) / radius;
    const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
    // Light from the upper right, low over the horizon, so the lit crescent runs along the top.
    const double light = std::max(0.0, 0.62 * nx - 0.72 * ny + 0.3 * nz);
    const double stripe = bands.Fractal(x / (radius * 0.08), y / (radius * 0.015), 4);
    Color c = Mix(surface, surface.Scaled(1.6f), static_cast<float>(stripe));
    c = c.Scaled(static_cast<float>(0.04 + 1.3 * light * light));
    // Atmosphere thickens towards the rim on the lit side.
    const double rim = std::pow(1.0 - nz, 4.0) * std::clamp(light * 3.0 + 0.2, 0.0, 1.0);
    c = Mix(c, atmosphere, static_cast<float>(rim));
    return c.WithAlpha(1.0f);
  });
}

}  // namespace datagen
