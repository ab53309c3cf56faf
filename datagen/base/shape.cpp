/*
 * Describes 2-D shapes as signed distance functions, negative inside, zero on the edge and
 * positive outside, each paired with a bounding box. The factories build primitives from
 * closed-form distances. The combining methods wrap copies of their operands in a new lambda, so
 * each result owns everything it evaluates and can be combined again, taking the min or max of
 * distances with boxes merged to match.
 */
#include "datagen/base/shape.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace datagen {
namespace {

Shape::Bounds Around(Point centre, double radius_x, double radius_y) {
  return {centre.x - radius_x, centre.y - radius_y, centre.x + radius_x, centre.y + radius_y};
}

Shape::Bounds Enclosing(const Shape::Bounds& a, const Shape::Bounds& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// When the boxes do not meet, the result has left greater than right or top greater than bottom.
Shape::Bounds Overlap(const Shape::Bounds& a, const Shape::Bounds& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

// Bounds grown by a margin on every side; a pixel of slack keeps anti-aliased edges whole.
Shape::Bounds Padded(const Shape::Bounds& b, double margin) {
  return {b.left - margin, b.top - margin, b.right + margin, b.bottom + margin};
}

constexpr double kEdgeSlack = 1.0;  // pixels

}  // namespace

Shape::Shape(DistanceFunction distance, Bounds bounds)
    : distance_(std::move(distance)), bounds_(bounds) {}

Shape Shape::Circle(Point centre, double radius) {
  return Shape([=](double x, double y) { return std::hypot(x - centre.x, y - centre.y) - radius; },
               Padded(Around(centre, radius, radius), kEdgeSlack));
}

Shape Shape::Ellipse(Point centre, double radius_x, double radius_y) {
  // The normalised radial distance is scaled by the smaller radius, which gives an estimate with
  // exact sign and edge but not the exact distance. With radii 10 and 5, a point 20 px out along x
  // gives (2 - 1) * 5 = 5, though the edge is 10 px away.
  const double smaller = std::min(radius_x, radius_y);
  return Shape(
      [=](double x, double y) {
        const double nx = (x - centre.x) / radius_x;
        const double ny = (y - centre.y) / radius_y;
        return (std::hypot(nx, ny) - 1.0) * smaller;
      },
      Padded(Around(centre, radius_x, radius_y), kEdgeSlack));
}

Shape Shape::Rect(double left, double top, double right, double bottom, double corner_radius) {
  const Point centre{(left + right) / 2.0, (top + bottom) / 2.0};
  // The half extents are shrunk by the corner radius, and the radius is subtracted at the end,
  // which rounds the corners. For 0..20 by 0..10 with radius 2, half_w is 8 and half_h is 3, and
  // the centre (10, 5) gives 0 - 3 - 2 = -5.
  const double half_w = (right - left) / 2.0 - corner_radius;
  const double half_h = (bottom - top) / 2.0 - corner_radius;
  return Shape(
      [=](double x, double y) {
        const double qx = std::abs(x - centre.x) - half_w;
        const double qy = std::abs(y - centre.y) - half_h;
        const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
        const double inside = std::min(std::max(qx, qy), 0.0);
        return outside + inside - corner_radius;
      },
      Padded({left, top, right, bottom}, kEdgeSlack));
}

Shape Shape::Polygon(const std::vector<Point>& corners) {
  Bounds bounds{corners.front().x, corners.front().y, corners.front().x, corners.front().y};
  for (const Point& p : corners) bounds = Enclosing(bounds, {p.x, p.y, p.x, p.y});
  return Shape(
      [corners](double x, double y) {
        // Distance to the nearest edge, with the sign from an even-odd crossing count.
        double nearest_squared = INFINITY;
        bool inside = false;
        const std::size_t n = corners.size();
        // j trails i by one, starting at the last corner, so each edge is visited once and the
        // last corner joins the first.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
          const Point& a = corners[i];
          const Point& b = corners[j];
          const double ex = b.x - a.x;
          const double ey = b.y - a.y;
          const double wx = x - a.x;
          const double wy = y - a.y;
          const double t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0, 1.0);
          const double dx = wx - ex * t;
          const double dy = wy - ey * t;
          nearest_squared = std::min(nearest_squared, dx * dx + dy * dy);
          // The edge straddles the horizontal line through y, so ey is never zero here, and the
          // crossing counts only when it lies to the right of x.
          if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
        }
        const double distance = std::sqrt(nearest_squared);
        return inside ? -distance : distance;
      },
      Padded(bounds, kEdgeSlack));
}

Shape Shape::Segment(Point a, Point b, double half_width) {
  const Bounds bounds{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                      std::max(a.y, b.y)};
  return Shape(
      [=](double x, double y) {
        const double ex = b.x - a.x;
        const double ey = b.y - a.y;
        const double length_squared = ex * ex + ey * ey;
        // A zero-length segment takes t = 0 and becomes a disc of radius half_width around a.
        const double t =
            length_squared > 0.0
                ? std::clamp(((x - a.x) * ex + (y - a.y) * ey) / length_squared, 0.0, 1.0)
                : 0.0;
        return std::hypot(x - a.x - ex * t, y - a.y - ey * t) - half_width;
      },
      Padded(bounds, half_width + kEdgeSlack));
}

Shape Shape::Ring(Point centre, double radius, double half_width) {
  return Circle(centre, radius).Outline(half_width);
}

Shape Shape::Union(const Shape& other) const {
  // The lambda holds this copy of *this rather than a pointer to it, so the result does not depend
  // on the shape it was made from.
  const Shape self = *this;
  return Shape(
      [self, other](double x, double y) {
        return std::min(self.Distance(x, y), other.Distance(x, y));
      },
      Enclosing(bounds_, other.bounds_));
}

Shape Shape::Intersect(const Shape& other) const {
  const Shape self = *this;
  return Shape(
      [self, other](double x, double y) {
        return std::max(self.Distance(x, y), other.Distance(x, y));
      },
      Overlap(bounds_, other.bounds_));
}

Shape Shape::Subtract(const Shape& other) const {
  const Shape self = *this;
  return Shape(
      [self, other](double x, double y) {
        // Negating other's distance swaps its inside and outside, so only points inside self and
        // outside other stay negative. The box stays self's.
        return std::max(self.Distance(x, y), -other.Distance(x, y));
      },
      bounds_);
}

Shape Shape::Grown(double pixels) const {
  const Shape self = *this;
  // A negative pixels value shrinks the shape but leaves the box unchanged.
  return Shape([self, pixels](double x, double y) { return self.Distance(x, y) - pixels; },
               Padded(bounds_, std::max(pixels, 0.0)));
}

Shape Shape::Outline(double half_width) const {
  const Shape self = *this;
  // The absolute distance minus half_width gives a band 2 * half_width wide, centred on the
  // original edge.
  return Shape(
      [self, half_width](double x, double y) { return std::abs(self.Distance(x, y)) - half_width; },
      Padded(bounds_, half_width));
}

Shape Shape::Placed(Point offset, double scale) const {
  const Shape self = *this;
  return Shape(
      [self, offset, scale](double x, double y) {
        // The point is mapped back into the shape's own space, and the distance is scaled out to
        // output pixels. With offset (100, 50) and scale 2, the point (164, 114) samples (32, 32).
        return self.Distance((x - offset.x) / scale, (y - offset.y) / scale) * scale;
      },
      {offset.x + bounds_.left * scale, offset.y + bounds_.top * scale,
       offset.x + bounds_.right * scale, offset.y + bounds_.bottom * scale});
}

}  // namespace datagen
