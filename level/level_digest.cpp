// The digest of the world that replays are checked against.
#include "level/level.h"

#include "bodies/asteroid.h"
#include "bodies/black_hole.h"
#include "bodies/enemy.h"
#include "bodies/outpost.h"
#include "bodies/particle_system.h"
#include "bodies/player.h"
#include "bodies/shot.h"
#include "bodies/starfield.h"
#include "platform/digest.h"
#include "rules/field.h"
#include "rules/gamestate.h"
#include "rules/score.h"

// Values are fed into the digest in a fixed order, so reordering, adding or removing any Add call
// changes the number for the same run, and digests recorded before the change would no longer
// match.
std::uint64_t CLevel::WorldDigest() const {
  platform::CDigest digest;
  digest.Add(m_gameState->GetState());
  digest.Add(g_score);
  digest.Add(g_levelMode);

  digest.Add(m_player->GetX());
  digest.Add(m_player->GetY());
  digest.Add(m_player->GetVelX());
  digest.Add(m_player->GetVelY());
  digest.Add(m_player->GetHealth());
  // The weapon goes in as an int, so only its numeric value counts.
  digest.Add(static_cast<int>(m_player->GetWeapon()));
  digest.Add(m_player->GetFreezeCooldown());
  digest.Add(m_player->GetPlasmaCooldown());
  for (int i = 0; i < CPlayer::kShotCount; ++i) {
    const CShot& shot = *m_player->GetShot(i);
    digest.Add(shot.IsAlive());
    digest.Add(shot.GetX());
    digest.Add(shot.GetY());
    digest.Add(shot.GetVelX());
    digest.Add(shot.GetVelY());
    digest.Add(shot.GetLifetime());
  }

  // m_arrowBlink and m_framesCount are left out here because only drawing advances them.
  digest.Add(m_missionComplete);
  digest.Add(m_gameOver);
  digest.Add(m_targetsDown);
  digest.Add(m_beepTimer);
  for (int i = 0; i < kAsteroidCount; ++i) {
    const CAsteroid& rock = *m_asteroids[i];
    digest.Add(rock.GetX());
    digest.Add(rock.GetY());
    digest.Add(rock.GetVelX());
    digest.Add(rock.GetVelY());
    digest.Add(rock.GetHealth());
    digest.Add(rock.IsAlive());
  }
  // Only the first kEnemyCount (10) of the 20 enemy slots are digested, the same ones that Init
  // fills.
  for (int i = 0; i < kEnemyCount; ++i) {
    CEnemy& enemy = *m_enemies[i];
    digest.Add(enemy.GetX());
    digest.Add(enemy.GetY());
    digest.Add(enemy.GetVelX());
    digest.Add(enemy.GetVelY());
    digest.Add(enemy.GetHealth());
    digest.Add(enemy.IsAlive());
    digest.Add(enemy.GetFrozenTicks());
    digest.Add(enemy.IsHunting());
    for (int s = 0; s < CEnemy::kShotCount; ++s) {
      const CBlackHole& hole = enemy.GetShot(s);
      digest.Add(hole.IsActive());
      digest.Add(hole.GetX());
      digest.Add(hole.GetY());
      digest.Add(hole.GetVelX());
      digest.Add(hole.GetVelY());
      digest.Add(hole.GetLife());
    }
    const CParticleSystem& particles = enemy.GetParticles();
    for (int p = 0; p < CParticleSystem::kPoolSize; ++p) {
      const CParticleSystem::Particle& particle = particles.GetParticle(p);
      // Every pool slot adds its in-use flag, but only slots in use add their fields. Values left
      // behind in free slots therefore never change the digest.
      digest.Add(particle.inUse != 0);
      if (!particle.inUse) continue;
      digest.Add(particle.x);
      digest.Add(particle.y);
      digest.Add(particle.velX);
      digest.Add(particle.velY);
      digest.Add(static_cast<int>(particle.colour));
      digest.Add(static_cast<int>(particle.counter));
    }
  }
  // The targets are all kTargetCount entries, the four outposts and the bomb, whatever the
  // mission.
  for (int i = 0; i < kTargetCount; ++i) {
    const COutpost& target = *m_targets[i];
    digest.Add(target.GetX());
    digest.Add(target.GetY());
    digest.Add(target.GetHealth());
    digest.Add(target.IsAlive());
  }
  for (int i = 0; i < CStarfield::kStarCount; ++i) {
    // Star positions are cut to whole numbers before they are added, so only their integer parts
    // count: a star at x 12.7 adds 12.
    digest.Add(static_cast<int>(m_starfield->GetStar(i).x));
    digest.Add(static_cast<int>(m_starfield->GetStar(i).y));
  }
  return digest.Value();
}
