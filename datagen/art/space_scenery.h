#pragma once

#include <cstdint>

#include "datagen/paint/canvas.h"

namespace datagen {

// Backgrounds for the full-window pictures: deep space with clouds of gas and stars.
class SpaceScenery {
 public:
  explicit SpaceScenery(std::uint64_t seed) : seed_(seed) {}

  // Fills the whole canvas: a dark gradient, nebula clouds tinted between the two colours, and
  // `star_count` stars of varied brightness, a few large with a halo.
  void Backdrop(Canvas& canvas, const Color& nebula_a, const Color& nebula_b, int star_count) const;
  // A planet seen from orbit: a shaded disc lit from the upper right with a thin bright
  // atmosphere along its lit edge.
  void Planet(Canvas& canvas, Point centre, double radius, const Color& surface,
              const Color& atmosphere) const;

 private:
  std::uint64_t seed_;
};

}  // namespace datagen
