#pragma once

#include "platform/random.h"

// The play field: how far each kind of body flies before it comes back on the other side, where
// bodies are placed, and the box test every hit is made of.

// The ordinary field, 5000 by 5000 world pixels.
constexpr int kFieldSize = 5000;

// How far a kind of body flies, in world pixels. A body that passes the right edge comes back at
// 0, one that passes the top or bottom edge comes back at the other; past the left edge it comes
// back at the right edge only where the field has one there. All tests are strict: a body
// exactly on an edge stays.
struct Field {
  int width;
  int height;
  bool wrapsLeftEdge;  // false: a body may fly on to the left of 0 without limit
};

// Brings a body's position back into its field; it is set on the opposite edge, without the
// amount it overshot. For the float positions of the ship and the whole pixels of the others.
template <typename Number>
void WrapToField(Number& x, Number& y, const Field& field) {
  if (x > static_cast<Number>(field.width)) x = 0;
  if (field.wrapsLeftEdge && x < 0) x = static_cast<Number>(field.width);
  if (y > static_cast<Number>(field.height)) y = 0;
  if (y < 0) y = static_cast<Number>(field.height);
}

// A stretch of whole world pixels that bodies are placed in: `length` pixels from `from`.
struct Span {
  int from;
  int length;
  // A place in the stretch, from the game's one random generator.
  int Random() const { return from + platform::Rand() % length; }
};

// The middle of the ordinary field, 500 pixels in from its edges: 500 to 4499.
constexpr Span kInnerField{500, 4000};
// Where asteroids and enemies start across the field: 500 to 5499, running past its right edge,
// so that such a body is wrapped to 0 by its first move.
constexpr Span kStartColumns{500, 5000};

// The drift a body is set up with: a whole number of world pixels per tick from -4 to 3.
inline float RandomDrift() { return static_cast<float>(platform::Rand() % 8 - 4); }

// Whether (x, y) lies strictly inside the square of `size` whose top-left corner is (left, top):
// a point on an edge is outside.
inline bool InsideBox(float x, float y, float left, float top, float size) {
  return left < x && x < left + size && top < y && y < top + size;
}

// The two kinds of field a mission is played in, for each kind of body.
struct FieldRules {
  Field ship;
  Field enemies;
  Field asteroids;
  float shipStartX, shipStartY;  // world pixels
  Span enemyStartRows;           // where an enemy set up in this field starts, top to bottom
  Span asteroidReturnColumns;    // where a destroyed asteroid comes back, left to right
};

// 5000 by 5000 for every body, wrapping on all four edges.
extern const FieldRules kOrdinaryField;
// The escape mission's long, narrow fields, each kind of body its own; the ship and the enemies
// can fly on beyond the left edge.
extern const FieldRules kEscapeField;

// The asteroids' field follows g_levelMode: the escape mission's rule sets it to kEscapeLevelMode
// at the end of every one of its ticks, and nothing sets it back. So the asteroids fly in the
// ordinary field until the escape mission's first tick is over (that tick still moves them in
// it), and in the escape field from then on.
extern int g_levelMode;
constexpr int kEscapeLevelMode = 8;
const FieldRules& AsteroidFieldRules();
