// Measures what a tick and a frame of the real game cost, headless, in each start state and in
// four scenarios, as ratios to one full-window fill plus one full-window blit measured in the same
// run, and counts the heap allocations of each tick and frame. Run it from the game folder:
//   SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ../tools/frame_benchmark [ITERATIONS]
//
//   idle       a fresh game, nothing pressed
//   play       the scripted pilot of the tests flies, steers and fires
//   busy       all ten enemies hunt the ship from a ring round it, 200 explosion particles fly
//   saturated  every shot and black hole in flight, as the game flies them, every particle pool
//              full
//   crowded    as saturated, with all 200 black holes crowded into the window at once
//
// A tick is the level's update; a frame is the drawing of the level between locking and unlocking
// the window. The flip that shows the frame is timed apart: it is the display's, and with a display
// that paces flips it waits for the screen. Last, the flip is timed with the window at scales 1, 2
// and 3, where it also scales the 640 by 480 frame into the larger window. Scenarios are set up again before each measured tick so
// they stay what they are; a game that is lost is started afresh. Setting up is not measured.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <utility>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "app/engine.h"
#include "app/replay_recorder.h"
#include "app/tick_hook.h"
#include "bodies/black_hole.h"
#include "bodies/enemy.h"
#include "bodies/particle_system.h"
#include "bodies/player.h"
#include "bodies/shot.h"
#include "controls/input.h"
#include "level/level.h"
#include "render/draw.h"
#include "render/frame.h"
#include "rules/cast.h"
#include "rules/field.h"
#include "rules/gamestate.h"
#include "rules/score.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/game_harness.h"
#include "tests/support/scripted_pilot.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kPi = 3.14159265358979323846;

double MicrosecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

struct Summary {
  double mean, median, p99, worst;
};

Summary Summarise(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  double sum = 0;
  for (double sample : samples) sum += sample;
  const size_t n = samples.size();
  return Summary{sum / static_cast<double>(n), samples[n / 2],
                 samples[std::min(n - 1, static_cast<size_t>(std::ceil(0.99 * static_cast<double>(n))) - 1)],
                 samples.back()};
}

// One full-window fill and one full-window blit of a picture in the window's own format: what any
// frame of a full-window game costs at the least.
double ReferenceMicroseconds(int repetitions) {
  SDL_Surface* screen = CDraw::Instance()->GetScreen();
  SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, screen->w, screen->h, 32,
                                              screen->format->Rmask, screen->format->Gmask,
                                              screen->format->Bmask, 0);
  SDL_FillRect(picture, nullptr, 0x203040);
  std::vector<double> samples;
  for (int i = 0; i < repetitions; ++i) {
    const auto start = Clock::now();
    SDL_FillRect(screen, nullptr, 0);
    SDL_Rect at = {0, 0, 0, 0};
    SDL_BlitSurface(picture, nullptr, screen, &at);
    samples.push_back(MicrosecondsSince(start));
  }
  SDL_FreeSurface(picture);
  return Summarise(samples).median;
}

// The ten enemies on a ring round the ship, inside the hunting range and outside the reach of a
// contact, every one alive: placed again before every tick, so they hunt without ever arriving.
void RingOfEnemies(CGameHarness& game) {
  const float shipX = game.Player().GetX(), shipY = game.Player().GetY();
  for (int i = 0; i < kEnemyCount; ++i) {
    const double angle = 2 * kPi * i / kEnemyCount;
    CEnemy& enemy = game.Enemy(i);
    enemy.SetX(shipX + static_cast<float>(260 * std::cos(angle)));
    enemy.SetY(shipY + static_cast<float>(200 * std::sin(angle)));
  }
}

void Busy(CGameHarness& game, int iteration) {
  RingOfEnemies(game);
  // Two explosions going at a time, started again as they fade: 200 particles.
  if (iteration % 15 == 0) {
    for (int i = 0; i < 2; ++i) {
      CEnemy& enemy = game.Enemy(i);
      enemy.GetParticles().Burst(CParticleSystem::kModeFlicker, 0, 15, static_cast<int>(enemy.GetX()),
                                 static_cast<int>(enemy.GetY()), 0, 0, 100);
    }
  }
}

// Every shot of the ship in flight, fanned out all round, each as far along its flight as if the
// shots had left one after the other.
void EveryShotInFlight(CGameHarness& game, int iteration) {
  CPlayer& ship = game.Player();
  for (int i = 0; i < CPlayer::kShotCount; ++i) {
    CShot& shot = *ship.GetShot(i);
    if (shot.IsAlive()) continue;
    const double angle = 2 * kPi * ((i * 37 + iteration) % CPlayer::kShotCount) / CPlayer::kShotCount;
    const double flown = CShot::kSpeed * (i % 20) * 5;
    game.Input().SetMousePosition(320 + static_cast<int>(100 * std::cos(angle)),
                                  240 + static_cast<int>(100 * std::sin(angle)));
    shot.Launch(static_cast<int>(ship.GetX() + flown * std::cos(angle)),
                static_cast<int>(ship.GetY() + flown * std::sin(angle)));
  }
}

// Every particle pool full, round its enemy.
void FullParticlePools(CGameHarness& game) {
  for (int e = 0; e < kEnemyCount; ++e) {
    CEnemy& enemy = game.Enemy(e);
    enemy.GetParticles().Burst(CParticleSystem::kModeFlicker, 0, 15, static_cast<int>(enemy.GetX()),
                               static_cast<int>(enemy.GetY()), 0, 0, CParticleSystem::kPoolSize);
  }
}

// Every black hole in flight the way the enemies fly them: each enemy's twenty on the line from
// the enemy past the ship, one launched every five ticks, at 12 pixels a tick. They pass 120
// pixels beside the ship, so none of them ends the game.
void Saturated(CGameHarness& game, int iteration) {
  RingOfEnemies(game);
  EveryShotInFlight(game, iteration);
  const float shipX = game.Player().GetX(), shipY = game.Player().GetY();
  for (int e = 0; e < kEnemyCount; ++e) {
    CEnemy& enemy = game.Enemy(e);
    const double toShipX = shipX - enemy.GetX(), toShipY = shipY - enemy.GetY();
    const double distance = std::sqrt(toShipX * toShipX + toShipY * toShipY);
    // Aimed at a point beside the ship, across the line to it.
    const double aimX = toShipX - 120 * toShipY / distance, aimY = toShipY + 120 * toShipX / distance;
    const double aim = std::sqrt(aimX * aimX + aimY * aimY);
    const double dirX = aimX / aim, dirY = aimY / aim;
    for (int s = 0; s < CEnemy::kShotCount; ++s) {
      const int ticksFlown = 5 * s;
      const double flown = 12.0 * ticksFlown;
      enemy.GetShot(s).Place(static_cast<float>(enemy.GetX() - 16 + dirX * flown),
                             static_cast<float>(enemy.GetY() - 16 + dirY * flown),
                             static_cast<float>(12 * dirX), static_cast<float>(12 * dirY),
                             CBlackHole::kLifetime - ticksFlown);
    }
  }
  FullParticlePools(game);
}

// The worst a frame can hold: as saturated, but all 200 black holes crowded into the window round
// the ship. It shows what drawing that many pictures costs at the least; no game plays it.
void Crowded(CGameHarness& game, int iteration) {
  RingOfEnemies(game);
  EveryShotInFlight(game, iteration);
  const float shipX = game.Player().GetX(), shipY = game.Player().GetY();
  for (int e = 0; e < kEnemyCount; ++e) {
    CEnemy& enemy = game.Enemy(e);
    for (int s = 0; s < CEnemy::kShotCount; ++s) {
      const int slot = e * CEnemy::kShotCount + s;
      const double angle = 2 * kPi * slot / (kEnemyCount * CEnemy::kShotCount);
      const double reach = 60 + (slot * 53) % 200;
      enemy.GetShot(s).Place(shipX + static_cast<float>(reach * std::cos(angle)) - 16,
                             shipY + static_cast<float>(reach * std::sin(angle)) - 16,
                             static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)),
                             50);
    }
  }
  FullParticlePools(game);
}

struct Scenario {
  const char* name;
  // Sets the scenario up before a measured tick; the pilot plays the "play" scenario.
  std::function<void(CGameHarness&, CScriptedPilot&, int)> arrange;
};

const Scenario kScenarios[] = {
    {"idle", [](CGameHarness&, CScriptedPilot&, int) {}},
    {"play", [](CGameHarness& game, CScriptedPilot& pilot, int i) { pilot.Play(game, i + 1); }},
    {"busy", [](CGameHarness& game, CScriptedPilot&, int i) { Busy(game, i); }},
    {"saturated", [](CGameHarness& game, CScriptedPilot&, int i) { Saturated(game, i); }},
    {"crowded", [](CGameHarness& game, CScriptedPilot&, int i) { Crowded(game, i); }},
};

struct Result {
  Summary tick, frame, flip;
  double allocationsPerTick, allocationsPerFrame, allocationsPerFlip;
};

Result Run(int state, const Scenario& scenario, int iterations) {
  CScriptedPilot pilot(state);
  auto game = std::make_unique<CGameHarness>(state);
  game->Frame();  // the first frame's tick, and the texts rendered once
  std::vector<double> ticks, frames, flips;
  long tickAllocations = 0, frameAllocations = 0, flipAllocations = 0;
  for (int i = 0; i < iterations; ++i) {
    if (game->GameOver() || game->State() != state) {
      game.reset();
      game = std::make_unique<CGameHarness>(state);
      game->Frame();
    }
    scenario.arrange(*game, pilot, i);

    allocation_counter::Start();
    auto start = Clock::now();
    game->Level().Update();
    ticks.push_back(MicrosecondsSince(start));
    tickAllocations += allocation_counter::Stop();

    CDraw& draw = *CDraw::Instance();
    allocation_counter::Start();
    start = Clock::now();
    draw.Lock();
    game->Level().Draw();
    draw.Unlock();
    frames.push_back(MicrosecondsSince(start));
    frameAllocations += allocation_counter::Stop();

    allocation_counter::Start();
    start = Clock::now();
    draw.Flip();
    flips.push_back(MicrosecondsSince(start));
    flipAllocations += allocation_counter::Stop();
  }
  return Result{Summarise(ticks), Summarise(frames), Summarise(flips),
                static_cast<double>(tickAllocations) / iterations,
                static_cast<double>(frameAllocations) / iterations,
                static_cast<double>(flipAllocations) / iterations};
}

struct ScaledFlip {
  double flip;     // the game's flip, microseconds (median)
  double library;  // the library's flip of the window alone, microseconds (median)
};

// The flip of a frame of Mission 1 with the window at `scale`: the game's, which above scale 1
// scales the frame into the window before the library's flip, and the library's alone; the
// difference is the scaling. Negative when the window cannot open.
ScaledFlip FlipAtScale(int scale, int repetitions) {
  CDraw& draw = *CDraw::Instance();
  if (draw.SetVideoMode(scale) != 0) return ScaledFlip{-1, -1};
  CGameHarness game(kStateMission1);
  game.Frame();
  std::vector<double> flips, libraryFlips;
  for (int i = 0; i < repetitions; ++i) {
    auto start = Clock::now();
    draw.Flip();
    flips.push_back(MicrosecondsSince(start));
    start = Clock::now();
    SDL_Flip(draw.Window().Surface());
    libraryFlips.push_back(MicrosecondsSince(start));
  }
  return ScaledFlip{Summarise(flips).median, Summarise(libraryFlips).median};
}

// Input of the recorded runs: the thrust keys held in turn, 40 ticks each with a rest between,
// the pointer round a circle about the ship, the plasma gun fired throughout; the same every run.
void Wander(CGameHarness& game, int tick) {
  constexpr int kHold = 40;
  const SDLKey keys[] = {SDLK_d, SDLK_s, SDLK_UNKNOWN, SDLK_a, SDLK_w, SDLK_UNKNOWN};
  constexpr int kKeyCount = static_cast<int>(std::size(keys));
  if (tick == 1) {
    game.Key(SDLK_2, true);
    game.Button(true, kFrameCentreX, kFrameCentreY);
  }
  if (tick % kHold == 1) {
    const SDLKey previous = keys[(tick / kHold + kKeyCount - 1) % kKeyCount];
    const SDLKey next = keys[(tick / kHold) % kKeyCount];
    if (previous != SDLK_UNKNOWN) game.Key(previous, false);
    if (next != SDLK_UNKNOWN) game.Key(next, true);
  }
  const double angle = tick * 2.0 * kPi / 180.0;
  game.MovePointer(kFrameCentreX + static_cast<int>(150 * std::cos(angle)),
                   kFrameCentreY + static_cast<int>(150 * std::sin(angle)));
}

// A recording timed as it runs beside each tick.
class TimedRecorder : public CTickHook {
 public:
  explicit TimedRecorder(CReplayRecorder& recorder) : m_recorder(recorder) {}
  void BeforeTick(CInput& input) override {
    const Clock::time_point start = Clock::now();
    m_recorder.BeforeTick(input);
    m_microseconds += MicrosecondsSince(start);
  }
  void AfterTick() override {
    const Clock::time_point start = Clock::now();
    m_recorder.AfterTick();
    m_microseconds += MicrosecondsSince(start);
  }
  double Microseconds() const { return m_microseconds; }

 private:
  CReplayRecorder& m_recorder;
  double m_microseconds = 0;
};

// What recording costs in a run that records: the time the run's ticks and frames took with the
// recording, against the same less the recording's own time. Returns both, in microseconds.
std::pair<double, double> RecordingCost(int ticks, const char* path) {
  CGameHarness game(kStateArcade);
  CReplayRecorder recorder;
  if (!recorder.Start(path, kStateArcade, game.Engine())) return {0, 0};
  TimedRecorder timed(recorder);
  game.Engine().SetTickHook(&timed);
  double total = 0;
  for (int tick = 1; tick <= ticks; ++tick) {
    Wander(game, tick);
    const Clock::time_point start = Clock::now();
    game.Tick();
    total += MicrosecondsSince(start);
  }
  game.Engine().SetTickHook(nullptr);
  recorder.Finish();
  return {total - timed.Microseconds(), total};
}

// Records `ticks` ticks of the wandering run in `state` to `path`, through the real engine.
void RecordRun(int state, int ticks, const char* path) {
  CGameHarness game(state);
  CReplayRecorder recorder;
  if (!recorder.Start(path, state, game.Engine())) return;
  game.Engine().SetTickHook(&recorder);
  for (int tick = 1; tick <= ticks; ++tick) {
    Wander(game, tick);
    game.Tick();
  }
  recorder.Finish();
  game.Engine().SetTickHook(nullptr);
}

// The real program's --timedemo of a recording: its two lines, the timing and the check.
std::string Timedemo(const char* program, const char* path) {
  const std::string command = std::string("./") + program + " --timedemo " + path;
  std::string lines;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
      if (std::strncmp(line, "Timedemo", 8) == 0 || std::strncmp(line, "Replay", 6) == 0) {
        lines += line;
      }
    }
    pclose(pipe);
  }
  return lines.empty() ? std::string("the program gave no timing\n") : lines;
}

void PrintRatios(const Summary& summary, double reference) {
  std::printf(" | %5.2f %5.2f %5.2f %6.2f", summary.mean / reference, summary.median / reference,
              summary.p99 / reference, summary.worst / reference);
}

}  // namespace

int main(int argc, char** argv) {
  const int iterations = argc > 1 ? std::atoi(argv[1]) : 400;
  if (iterations <= 0) {
    std::fprintf(stderr, "usage: frame_benchmark [ITERATIONS]\n");
    return 2;
  }
  // The harness starts SDL and opens the window.
  { CGameHarness warmUp(kStateMission1); }
  const double referenceBefore = ReferenceMicroseconds(500);

  struct Row {
    int state;
    const char* scenario;
    Result result;
  };
  std::vector<Row> rows;
  for (int state : {kStateMission1, kStateMission2, kStateEscape, kStateArcade}) {
    for (const Scenario& scenario : kScenarios) {
      rows.push_back(Row{state, scenario.name, Run(state, scenario, iterations)});
    }
  }
  const double reference = (referenceBefore + ReferenceMicroseconds(500)) / 2;
  // The reference is measured in the window at its own size, so the scaled windows come after.
  constexpr int kScales[] = {1, 2, 3};
  ScaledFlip flips[std::size(kScales)];
  for (std::size_t i = 0; i < std::size(kScales); ++i) {
    flips[i] = FlipAtScale(kScales[i], iterations);
  }

  std::printf("Reference: one full-window fill + one full-window blit = %.1f us (median)\n",
              reference);
  std::printf("Ticks and frames as multiples of the reference; %d of each per row.%s\n\n",
              iterations, allocation_counter::Available() ? "" : " (allocations not counted in this build)");
  std::printf("state scenario  |   tick: mean median  p99  worst |  frame: mean median  p99  "
              "worst | flip: median | allocations per tick, frame, flip\n");
  for (const Row& row : rows) {
    std::printf("%5d %-9s     ", row.state, row.scenario);
    PrintRatios(row.result.tick, reference);
    std::printf("       ");
    PrintRatios(row.result.frame, reference);
    std::printf(" |        %5.2f | %.2f %.2f %.2f\n", row.result.flip.median / reference,
                row.result.allocationsPerTick, row.result.allocationsPerFrame,
                row.result.allocationsPerFlip);
  }
  std::printf("\nThe flip of a Mission 1 frame in a scaled window, medians of %d, as multiples of "
              "the reference;\nthe scaling is the game's flip less the library's flip of the "
              "window alone.\n\n",
              iterations);
  std::printf("scale  window      | flip  of scale 1 | library's flip | scaling\n");
  for (std::size_t i = 0; i < std::size(kScales); ++i) {
    const ScaledFlip& at = flips[i];
    if (at.flip < 0) {
      std::printf("%5d  the window did not open\n", kScales[i]);
      continue;
    }
    std::printf("%5d  %4d x %4d | %5.2f  %6.2fx    |          %5.2f |   %5.2f\n", kScales[i],
                kFrameWidth * kScales[i], kFrameHeight * kScales[i], at.flip / reference,
                at.flip / flips[0].flip, at.library / reference, (at.flip - at.library) / reference);
  }

  // Recording's cost, and each program's --timedemo of a run recorded here: the real programs,
  // started from the game folder, which draw every frame as fast as the machine allows.
  const std::string scratch = "/tmp/voidfall_benchmark_" + std::to_string(getpid()) + ".replay";
  const int recordedTicks = std::max(iterations, 1000);
  const std::pair<double, double> cost = RecordingCost(recordedTicks, scratch.c_str());
  std::printf("\n%d ticks with their frames, arcade, wandering and firing, recorded: %.1f ms, "
              "of which recording %.2f ms; ratio to the same without recording %.4f.\n",
              recordedTicks, cost.second / 1000, (cost.second - cost.first) / 1000,
              cost.first > 0 ? cost.second / cost.first : 0.0);
  std::printf("\n--timedemo of a recorded run of %d ticks, wandering and firing:\n", recordedTicks);
  const struct {
    const char* program;
    int state;
  } programs[] = {{"voidfall_outposts", kStateMission1}, {"voidfall", kStateMission2},
                  {"voidfall_escape", kStateEscape}, {"voidfall_arcade", kStateArcade}};
  for (const auto& entry : programs) {
    RecordRun(entry.state, recordedTicks, scratch.c_str());
    std::printf("%s", Timedemo(entry.program, scratch.c_str()).c_str());
  }
  std::remove(scratch.c_str());
  return 0;
}
