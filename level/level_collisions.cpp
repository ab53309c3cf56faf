// Bodies bouncing off one another: equal masses, a coefficient of restitution of 0.9.
#include "level/level.h"

#include <cmath>

#include "bodies/asteroid.h"
#include "bodies/enemy.h"
#include "bodies/player.h"

namespace {
constexpr float kRestitution = 0.9f;
constexpr float kMass = 1.0f;  // every body weighs the same

// Contact distances, world pixels between the compared positions.
constexpr float kAsteroidContact = 88.0f;
constexpr float kShipAsteroidContact = 60.0f;
constexpr float kShipEnemyContact = 32.0f;
constexpr float kEnemyContact = 88.0f;
// Against an asteroid the ship's position is taken this far left and up.
constexpr float kShipAsteroidOffsetX = 16.0f;
constexpr float kShipAsteroidOffsetY = 24.0f;

constexpr int kAsteroidDamageToShip = 30;
constexpr int kShipDamageToAsteroid = 3;
constexpr int kEnemyDamageToShip = 20;
constexpr int kShipDamageToEnemy = 20;

// When `first` at (dx, dy) from `second` is within `contact`, recomputes the velocities' parts
// along the line between them, keeps the parts across it, and moves both one step. Returns
// whether they touched.
template <typename First, typename Second>
bool Bounce(First& first, Second& second, float dx, float dy, float contact) {
  const float d = std::sqrt(dx * dx + dy * dy);
  if (d > contact) return false;

  // Bodies on the very same point have no line between them: they part along x.
  const float nx = d > 0.0f ? dx / d : 1.0f;
  const float ny = d > 0.0f ? dy / d : 0.0f;
  const float tx = -ny;
  const float ty = nx;

  const float v1x = first.GetVelX(), v1y = first.GetVelY();
  const float v2x = second.GetVelX(), v2y = second.GetVelY();
  const float u1 = v1x * nx + v1y * ny;
  const float w1 = v1x * tx + v1y * ty;
  const float u2 = v2x * nx + v2y * ny;
  const float w2 = v2x * tx + v2y * ty;

  // The second body's new normal part subtracts (m1 - e m2) u2: it keeps minus a twentieth of
  // its own normal speed.
  const float u1New = ((1 + kRestitution) * kMass * u2 + (kMass - kRestitution * kMass) * u1) /
                      (kMass + kMass);
  const float u2New = ((1 + kRestitution) * kMass * u1 - (kMass - kRestitution * kMass) * u2) /
                      (kMass + kMass);

  first.SetVelX(u1New * nx + w1 * tx);
  first.SetVelY(u1New * ny + w1 * ty);
  second.SetVelX(u2New * nx + w2 * tx);
  second.SetVelY(u2New * ny + w2 * ty);

  first.SetX(first.GetX() + first.GetVelX());
  first.SetY(first.GetY() + first.GetVelY());
  second.SetX(second.GetX() + second.GetVelX());
  second.SetY(second.GetY() + second.GetVelY());
  return true;
}
}  // namespace

// Four passes in a fixed order; each pair sees what the pairs before it left.
void CLevel::ResolveCollisions() {
  CPlayer& ship = *m_player;

  for (int i = 0; i < kAsteroidCount - 1; ++i) {
    for (int j = i + 1; j < kAsteroidCount; ++j) {
      CAsteroid& a = *m_asteroids[i];
      CAsteroid& b = *m_asteroids[j];
      Bounce(a, b, a.GetX() - b.GetX(), a.GetY() - b.GetY(), kAsteroidContact);
    }
  }

  for (int k = 0; k < kAsteroidCount; ++k) {
    CAsteroid& asteroid = *m_asteroids[k];
    if (!asteroid.IsAlive()) continue;
    const float dx = (ship.GetX() - kShipAsteroidOffsetX) - asteroid.GetX();
    const float dy = (ship.GetY() - kShipAsteroidOffsetY) - asteroid.GetY();
    if (Bounce(ship, asteroid, dx, dy, kShipAsteroidContact)) {
      ship.Damage(kAsteroidDamageToShip);
      asteroid.Damage(kShipDamageToAsteroid);
    }
  }

  for (int k = 0; k < kEnemyCount; ++k) {
    CEnemy& enemy = *m_enemies[k];
    if (!enemy.IsAlive()) continue;
    if (Bounce(ship, enemy, ship.GetX() - enemy.GetX(), ship.GetY() - enemy.GetY(),
               kShipEnemyContact)) {
      ship.Damage(kEnemyDamageToShip);
      enemy.Damage(kShipDamageToEnemy);
    }
  }

  // Destroyed enemies still stand where they fell and still push the living ones.
  for (int i = 0; i < kEnemyCount - 1; ++i) {
    for (int j = i + 1; j < kEnemyCount; ++j) {
      CEnemy& a = *m_enemies[i];
      CEnemy& b = *m_enemies[j];
      Bounce(a, b, a.GetX() - b.GetX(), a.GetY() - b.GetY(), kEnemyContact);
    }
  }
}
