#pragma once

#include <cstdint>

class CDraw;
class CPlayer;

// A fixed pool of single-pixel particles for an enemy's explosion. Nothing is allocated after
// Init: a full pool drops new particles.
class CParticleSystem {
 public:
  static constexpr int kPoolSize = 256;

  // Colouring modes: flicker picks a random colour of its range every tick and ends after
  // `period` ticks; any other mode steps up through the range every `period` ticks.
  static constexpr int kModeFlicker = 0;
  static constexpr int kModeStep = 1;

  struct Particle {
    std::int32_t inUse;  // 1 live, 0 free
    std::int32_t mode;
    float x, y;        // world pixels
    float velX, velY;  // world pixels per tick
    std::int32_t colour;  // pixel value 0xRRGGBB
    std::int32_t colourLow, colourHigh;  // both ends included
    std::int32_t counter;  // ticks since the start or the last step
    std::int32_t period;   // flicker: life in ticks; step: ticks per colour step
  };

  virtual ~CParticleSystem() = default;

  void Init();
  void Reset();
  // Starts one particle in the first free slot. Nothing happens when the pool is full or the
  // colour range is not one of the four known ones (0 to 3).
  void AddParticle(int mode, int range, int period, int x, int y, int velX, int velY);
  // `count` particles round (x, y) in random directions at 2 to 5 pixels per tick on top of the
  // base velocity.
  void Burst(int mode, int range, int period, int x, int y, int baseVelX, int baseVelY,
             int count);
  void Update();
  void Draw();

  const Particle& GetParticle(int index) const { return m_pool[index]; }
  int CountInUse() const;

 private:
  Particle m_pool[kPoolSize] = {};
  CDraw* m_draw = nullptr;
  CPlayer* m_player = nullptr;
};
