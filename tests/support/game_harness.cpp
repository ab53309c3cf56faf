/*
 * Builds the real engine around a test clock and gives tests direct access to its level, bodies
 * and singletons. The constructor starts SDL once per program, puts the game's globals back to a
 * fresh start in the requested state and sets the manual clock before the engine is created and
 * initialised. The destructor shuts the engine down and returns the clock to the system. Tick
 * moves the manual clock forward before each RunFrame, while Frame runs one with the clock
 * unchanged. Input events go through the game's own HandleEvent into the CInput singleton.
 */
#include "tests/support/game_harness.h"

#include "app/engine.h"
#include "app/event_loop.h"
#include "bodies/asteroid.h"
#include "bodies/enemy.h"
#include "bodies/player.h"
#include "bodies/starfield.h"
#include "controls/input.h"
#include "datagen/base/image.h"
#include "datagen/png_writer.h"
#include "level/level.h"
#include "platform/clock.h"
#include "render/draw.h"
#include "rules/cast.h"
#include "rules/gamestate.h"
#include "tests/support/headless_sdl.h"

namespace {
// Just over the engine's tick threshold.
constexpr std::uint32_t kTickStep = CEngine::kTickMilliseconds + 1;
}  // namespace

CGameHarness::CGameHarness(int startState, std::uint32_t clockStart) : m_clock(clockStart) {
  StartHeadlessSdl();
  // Globals are reset before the engine exists, so a second harness in the same test program
  // starts from the same state as the first.
  ResetGameGlobals(startState);
  platform::SetManualTicks(m_clock);
  m_engine = new CEngine;
  m_engine->SetStartState(startState);
  m_engine->Init();
}

CGameHarness::~CGameHarness() {
  // Shutdown runs while the engine is still whole, and system ticks come back last, so later code
  // in the program does not read a frozen test clock.
  m_engine->Shutdown();
  delete m_engine;
  platform::UseSystemTicks();
}

void CGameHarness::ParkBodies() {
  for (int i = 0; i < kAsteroidCount; ++i) {
    CAsteroid& asteroid = Asteroid(i);
    asteroid.SetX(ParkedAsteroidX(i));
    asteroid.SetY(kParkedAsteroidY);
    asteroid.SetVelX(0.0f);
    asteroid.SetVelY(0.0f);
  }
  for (int i = 0; i < kEnemyCount; ++i) {
    CEnemy& enemy = Enemy(i);
    enemy.SetX(ParkedEnemyX(i));
    enemy.SetY(kParkedEnemyY);
    enemy.SetVelX(0.0f);
    enemy.SetVelY(0.0f);
  }
  for (int i = 0; i < CStarfield::kStarCount; ++i) {
    CStarfield::Star& star = Stars().GetStar(i);
    // Every star ends up on the single pixel (kFrameWidth - 1, 0), which a frame comparison can
    // leave out.
    star.x = kFrameWidth - 1;
    star.y = 0;
  }
}

void CGameHarness::Frame() { m_engine->RunFrame(); }

void CGameHarness::Tick(int count) {
  for (int i = 0; i < count; ++i) {
    // The clock only grows: from the default 100000, Tick(3) leaves it at 100000 + 3 * kTickStep.
    m_clock += kTickStep;
    platform::SetManualTicks(m_clock);
    m_engine->RunFrame();
  }
}

// This is the same handler the event loop uses, so events change CInput as real play would.
void CGameHarness::Send(const SDL_Event& event) { HandleEvent(event, *CInput::Instance()); }

void CGameHarness::Key(SDLKey key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.sym = key;
  Send(event);
}

void CGameHarness::MovePointer(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  // Coordinates are narrowed to SDL 1.2's 16-bit unsigned event fields.
  event.motion.x = static_cast<Uint16>(x);
  event.motion.y = static_cast<Uint16>(y);
  Send(event);
}

void CGameHarness::Button(bool down, int x, int y) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = static_cast<Uint16>(x);
  event.button.y = static_cast<Uint16>(y);
  Send(event);
}

std::uint32_t CGameHarness::Pixel(int x, int y) const { return ScreenPixel(x, y); }

void CGameHarness::SaveFrame(const std::string& path) const {
  // The picture is the 640 by 480 window, read pixel by pixel.
  datagen::Image frame(640, 480);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) frame.Set(x, y, ScreenPixel(x, y));
  }
  datagen::WritePng(path, frame);
}

// Each accessor reaches into the engine's level members, so it is only valid while the harness
// lives.
CLevel& CGameHarness::Level() { return *m_engine->m_level; }
CStarfield& CGameHarness::Stars() { return *Level().m_starfield; }
// The index is used unchecked; ParkBodies walks 0 to kAsteroidCount - 1.
CAsteroid& CGameHarness::Asteroid(int index) { return *Level().m_asteroids[index]; }
CEnemy& CGameHarness::Enemy(int index) { return *Level().m_enemies[index]; }
COutpost& CGameHarness::Target(int index) { return *Level().m_targets[index]; }
bool CGameHarness::MissionComplete() { return Level().m_missionComplete; }
bool CGameHarness::GameOver() { return Level().m_gameOver; }
int CGameHarness::TargetsDown() { return Level().m_targetsDown; }
int CGameHarness::BeepTimer() { return Level().m_beepTimer; }
int CGameHarness::ArrowBlink() { return Level().m_arrowBlink; }
CPlayer& CGameHarness::Player() { return *CPlayer::Instance(); }
CInput& CGameHarness::Input() { return *CInput::Instance(); }
int CGameHarness::State() const { return CGameState::Instance()->GetState(); }
