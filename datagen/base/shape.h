#pragma once

#include <functional>
#include <vector>

namespace datagen {

struct Point {
  double x = 0.0;
  double y = 0.0;
};

// An area of the picture plane given by its signed distance: negative inside, positive outside,
// in pixels. Drawing reads the distance at each pixel centre, which gives anti-aliased edges at
// any scale, outlines (grow the shape) and glows (light that falls off with distance) from the
// one description. Combinations of shapes give distances that are exact outside and good enough
// inside, which is all the drawing needs.
class Shape {
 public:
  using DistanceFunction = std::function<double(double x, double y)>;

  // The rectangle [left, right) x [top, bottom) outside which the shape is certainly empty.
  struct Bounds {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
  };

  Shape(DistanceFunction distance, Bounds bounds);

  double Distance(double x, double y) const { return distance_(x, y); }
  const Bounds& bounds() const { return bounds_; }

  static Shape Circle(Point centre, double radius);
  // Approximate distance, exact on the axes; fine for edges a pixel wide.
  static Shape Ellipse(Point centre, double radius_x, double radius_y);
  static Shape Rect(double left, double top, double right, double bottom,
                    double corner_radius = 0.0);
  // Any simple polygon, either winding.
  static Shape Polygon(const std::vector<Point>& corners);
  // A stroke from a to b with round ends.
  static Shape Segment(Point a, Point b, double half_width);
  // A circle's rim of the given half width.
  static Shape Ring(Point centre, double radius, double half_width);

  Shape Union(const Shape& other) const;
  Shape Intersect(const Shape& other) const;
  Shape Subtract(const Shape& other) const;
  // Grown outwards by `pixels` (shrunk for negative values): outlines are a grown shape drawn
  // under the shape itself.
  Shape Grown(double pixels) const;
  // The shape's outline band, `half_width` either side of the edge.
  Shape Outline(double half_width) const;
  // Scaled by `scale` about the origin, then moved by `offset`: lets one drawing serve a 32 pixel
  // sprite and a large picture on a title screen.
  Shape Placed(Point offset, double scale) const;

 private:
  DistanceFunction distance_;
  Bounds bounds_;
};

}  // namespace datagen
