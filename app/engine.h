#pragma once

#include <cstdint>

class CDraw;
class CGameState;
class CInput;
class CLevel;
class CPicture;
class CPlayer;
class CTickHook;
enum class ScreenPicture;

// The top-level game object: it sets the start state, owns the level and the full-window
// pictures, and runs one frame per pass of the event loop. The world advances in logic ticks
// that run when more than 25 ms have passed since the previous one, whatever the frame rate: a
// frame that takes longer than a tick runs the ticks that fell due meanwhile, so the world keeps
// its pace and frames drop instead.
class CEngine {
 public:
  // A tick runs when more than this many milliseconds have passed since the previous one.
  static constexpr std::uint32_t kTickMilliseconds = 25;
  // The most ticks one frame runs to catch up with the clock: frames as slow as about six a
  // second keep the world's pace. Time beyond them is dropped.
  static constexpr std::uint32_t kMostTicksPerFrame = 6;
  // A gap between frames longer than this is a stall, not a slow frame (a stopped process, a
  // hidden browser tab, a machine waking up): the frame runs one tick and the world goes on from
  // there, as if the stall had not been.
  static constexpr std::uint32_t kStallMilliseconds = 250;

  virtual ~CEngine();

  // The state the game begins in; set before Init (each program sets its own).
  void SetStartState(int state) { m_startState = state; }
  // Once, after the window exists: the start state, the ship, the level and the pictures.
  // Returns false when the level could not be set up because the font library cannot start.
  bool Init();
  // One frame: what the player asked of the game as a whole (pause, music, fullscreen), the logic
  // ticks that are due when the game is not paused (one at the usual pace, each reading the input
  // as it stands), then the current state drawn and the window flipped. Returns 0.
  int RunFrame();
  // While paused nothing in the world moves and no counter advances; the frame shows the pause
  // screen over the still world, and the sounds are held. Only a play state whose world still moves
  // can be paused.
  bool IsPaused() const { return m_paused; }
  // Sleeps until the next tick is due, and never longer than one tick's time: the event loop
  // draws one frame per tick and rests in between, whatever pace the display flips at.
  void WaitForNextTick();
  // One pass of the game's loop after the events: a frame, then a rest until the next tick is
  // due. So the world keeps its pace whatever the display's refresh rate, and the loop never
  // spins.
  void PlayOneFrame() {
    RunFrame();
    WaitForNextTick();
  }
  // The ship is lost: the run is over, though the window stays until the player quits.
  bool IsGameOver() const;
  // The mission's goal is reached: the world stands still, or the ending shows.
  bool IsMissionComplete() const;
  // The level's digest of the world (CLevel::WorldDigest).
  std::uint64_t WorldDigest() const;
  // Runs beside every tick from now on; nullptr: none.
  void SetTickHook(CTickHook* hook) { m_tickHook = hook; }
  // One logic tick and no frame, for a replay checked without drawing.
  void StepWorld() { Tick(); }
  // The current state drawn and the window flipped, with no tick and no request taken.
  void DrawFrame();
  // At program end: releases the ship's resources and the level.
  void Shutdown();

 private:
  // The tests reach the engine's level through their harness.
  friend class CGameHarness;

  void TakeRequests();
  void SetPaused(bool paused);
  // The ticks due at m_currentTime.
  void RunDueTicks();
  void Tick();
  // Tells the input whether the keys in the thrust places thrust, after the state may have
  // changed: in a world that runs, they never quit.
  void NoteWhereTheThrustKeysAct();
  void DrawState();
  const CPicture* ScreenPictureOf(ScreenPicture picture) const;

  std::uint32_t m_currentTime = 0;            // milliseconds, read at the start of the latest frame
  std::uint32_t m_lastTickTime = 0;           // milliseconds, when the latest tick was due
  // The next tick starts the ticks' schedule afresh from its frame: the first frame, and the
  // first after a pause.
  bool m_startPace = true;
  const CPicture* m_endingPicture = nullptr;  // "ENDING.png"
  CGameState* m_gameState = nullptr;
  CLevel* m_level = nullptr;
  CDraw* m_draw = nullptr;
  CPlayer* m_player = nullptr;
  const CPicture* m_titlePicture = nullptr;           // "titlescreen.png"
  const CPicture* m_firstBriefingPicture = nullptr;   // "mission1.png"
  const CPicture* m_secondBriefingPicture = nullptr;  // "mission2.png"
  CInput* m_input = nullptr;
  CTickHook* m_tickHook = nullptr;
  int m_startState = 1;
  bool m_paused = false;
};
