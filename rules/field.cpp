/*
 * Defines the two field rule sets and picks the asteroids' set by g_levelMode.
 */
#include "rules/field.h"

namespace {
constexpr Field kOrdinary{kFieldSize, kFieldSize, true};
}  // namespace

int g_levelMode = 0;

const FieldRules kOrdinaryField{kOrdinary, kOrdinary, kOrdinary, 1000.0f, 1000.0f,
                                kInnerField, kInnerField};

// Ship 30000 by 1250, enemies 15000 by 750, asteroids 15000 by 1250; the ship starts at (0, 250),
// and asteroids return at 500 to 15499.
const FieldRules kEscapeField{
    Field{30000, 1250, false}, Field{15000, 750, false}, Field{15000, 1250, true},
    0.0f, 250.0f, Span{0, 750}, Span{500, 15000}};

const FieldRules& AsteroidFieldRules() {
  return g_levelMode == kEscapeLevelMode ? kEscapeField : kOrdinaryField;
}
