#pragma once

// What the whole play field shares: the two globals of the field and the sizes of its tables.

// The arcade score: 5 for each asteroid that comes back, 20 for each enemy destroyed. Starts at 0
// and is never reset.
extern int g_score;
// The kind of field the asteroids fly in: kEscapeLevelMode while the escape mission runs (set in
// its every tick and never set back), otherwise the ordinary field.
extern int g_levelMode;

constexpr int kEscapeLevelMode = 8;

constexpr int kAsteroidCount = 15;
constexpr int kEnemyCount = 10;
constexpr int kOutpostCount = 4;
constexpr int kBombIndex = 4;  // the bomb follows the four outposts in the target table
constexpr int kTargetCount = 5;

// The x of a shot-hit result when no enemy was hit.
constexpr int kNoEnemyHit = 12;

// The ordinary field, in world pixels.
constexpr int kFieldSize = 5000;

// The drift a body is set up with: a whole number of world pixels per tick from -4 to 3, drawn
// from the game's random generator.
float RandomDriftVelocity();
