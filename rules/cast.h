#pragma once

// Who is in the field: the tables of the level have room for these many of each.
constexpr int kAsteroidCount = 15;
constexpr int kEnemyCount = 10;
constexpr int kOutpostCount = 4;
// The mission targets: the four outposts of Mission 1, then the bomb of Mission 2.
constexpr int kBombIndex = 4;
constexpr int kTargetCount = 5;
