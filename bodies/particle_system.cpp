/*
 * Runs explosion particles from a fixed pool. Burst picks random directions and hands each
 * particle to AddParticle, which fills the first free slot. Update moves each live particle, adds
 * gravity and advances its colour until it ends. Draw plots live particles relative to the ship.
 * Init must run before Draw, since it fetches the drawing and ship singletons.
 */
#include "bodies/particle_system.h"

#include <cmath>

#include "bodies/player.h"
#include "platform/random.h"
#include "render/draw.h"
#include "render/frame.h"
#include "render/view.h"

namespace {
struct ColourRange {
  std::int32_t low;
  std::int32_t high;
};

// By range number. Range 0, the explosion's, is sixteen very dark blues.
constexpr ColourRange kColourRanges[] = {{32, 47}, {96, 111}, {144, 159}, {16, 31}};
constexpr int kRangeCount = sizeof(kColourRanges) / sizeof(kColourRanges[0]);

// A constant downward pull, world pixels per tick per tick.
constexpr float kGravity = 0.02f;
constexpr double kPi = 3.14159265358979323846;
constexpr int kJitter = 4;  // a burst scatters its particles up to this many pixels either way

std::int32_t RandomColour(std::int32_t low, std::int32_t high) {
  return low + platform::Rand() % (high - low + 1);
}
}  // namespace

void CParticleSystem::Init() {
  Reset();
  m_draw = CDraw::Instance();
  m_player = CPlayer::Instance();
}

// Sets the mode to step because a zeroed Particle would otherwise carry mode 0, which is flicker.
void CParticleSystem::Reset() {
  for (Particle& particle : m_pool) {
    particle = Particle{};
    particle.mode = kModeStep;
  }
}

void CParticleSystem::AddParticle(int mode, int range, int period, int x, int y, int velX,
                                  int velY) {
  // A bad range is dropped before any slot is taken.
  if (range < 0 || range >= kRangeCount) return;
  for (Particle& particle : m_pool) {
    if (particle.inUse) continue;
    particle.inUse = 1;
    particle.mode = mode;
    particle.period = period;
    particle.x = static_cast<float>(x);
    particle.y = static_cast<float>(y);
    particle.velX = static_cast<float>(velX);
    particle.velY = static_cast<float>(velY);
    particle.counter = 0;
    particle.colourLow = kColourRanges[range].low;
    particle.colourHigh = kColourRanges[range].high;
    // A step particle starts at the low end and ends after one step past the high end: range {32,
    // 47} with period 15 lives 16 × 15 = 240 ticks.
    particle.colour = mode == kModeFlicker ? RandomColour(particle.colourLow, particle.colourHigh)
                                           : particle.colourLow;
    return;
  }
}

void CParticleSystem::Burst(int mode, int range, int period, int x, int y, int baseVelX,
                            int baseVelY, int count) {
  for (int i = 0; i < count; ++i) {
    // The draws come in this order: angle, speed, y jitter, x jitter.
    const double angle = (platform::Rand() % 360) * kPi / 180.0;
    const int speed = 2 + platform::Rand() % 4;
    const int velY = static_cast<int>(baseVelY + std::sin(angle) * speed);
    const int velX = static_cast<int>(baseVelX + std::cos(angle) * speed);
    // Rand() % 9 - 4 spreads the start from -4 to 4 pixels.
    const int py = y + platform::Rand() % (2 * kJitter + 1) - kJitter;
    const int px = x + platform::Rand() % (2 * kJitter + 1) - kJitter;
    AddParticle(mode, range, period, px, py, velX, velY);
  }
}

void CParticleSystem::Update() {
  for (Particle& particle : m_pool) {
    if (!particle.inUse) continue;
    particle.x += particle.velX;
    particle.y += particle.velY;
    // Gravity comes after the move, so a new particle's first step uses its launch velocity
    // unchanged.
    particle.velY += kGravity;
    if (particle.mode == kModeFlicker) {
      particle.colour = RandomColour(particle.colourLow, particle.colourHigh);
      // The counter reaches period on the period-th update, so a flicker particle with period 15
      // is drawn for 15 updates.
      if (++particle.counter >= particle.period) particle.inUse = 0;
    } else if (++particle.counter >= particle.period) {
      particle.counter = 0;
      if (++particle.colour > particle.colourHigh) particle.inUse = 0;
    }
  }
}

void CParticleSystem::Draw() {
  const float shipX = m_player->GetX();
  const float shipY = m_player->GetY();
  for (const Particle& particle : m_pool) {
    if (!particle.inUse) continue;
    const int x = ViewX(particle.x, shipX);
    const int y = ViewY(particle.y, shipY);
    // Pixels that land outside the frame are skipped, not wrapped.
    if (x >= 0 && x < kFrameWidth && y >= 0 && y < kFrameHeight) {
      m_draw->PutPixel(x, y, static_cast<std::uint32_t>(particle.colour));
    }
  }
}

int CParticleSystem::CountInUse() const {
  int count = 0;
  for (const Particle& particle : m_pool) count += particle.inUse ? 1 : 0;
  return count;
}
