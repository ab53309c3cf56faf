#pragma once

#include "rules/field.h"
#include "rules/state_numbers.h"

// What each game state is and what holds in it: a row of the table below for every state. The
// engine, the level, the ship, the shots and the enemies ask here instead of comparing state
// numbers, so a new mission is a new row.

// What the engine does with a state in a tick and a frame.
enum class StateKind {
  kScreen,  // a full-window picture; the space bar moves on to the next state, if there is one
  kFrozen,  // no tick, nothing drawn: the window is flipped as it stands
  kPlay,    // the level runs its tick and draws the field
};

// The full-window picture of a screen state.
enum class ScreenPicture { kNone, kTitle, kFirstBriefing, kSecondBriefing, kEnding };

// The rule the level applies in each tick of a play state.
enum class MissionGoal {
  kNone,             // free play: no goal
  kDestroyOutposts,  // won when all four outposts are destroyed; the shots test the outposts
  kDestroyBomb,      // won when the bomb is destroyed, found by its beeps; the shots test the bomb
  kMoveOnWithSpace,  // a task the space bar moves on from, to its briefing
  kEscape,           // reach the exit square; the asteroids fly in the escape field
};

// The exit square of a mission, in world pixels: the ship's centre must lie strictly inside.
struct ExitSquare {
  float left, top, size;
};

constexpr int kNoNextState = -1;

// How a mission is won, in the words of the README's table, as the pause screen shows it: the
// goal first, then how to reach it, each line short enough for that screen.
struct HowToWin {
  static constexpr int kMostLines = 6;
  const char* lines[kMostLines];  // nullptr after the last
};

// A row of the table. Every field starts as in free play, so a row names only what differs.
struct StateRules {
  int state = kStateFreePlay;  // the state the row describes
  StateKind kind = StateKind::kPlay;
  ScreenPicture picture = ScreenPicture::kNone;  // screens only
  int nextOnSpace = kNoNextState;  // the state the space bar moves on to
  MissionGoal goal = MissionGoal::kNone;
  const char* title = nullptr;  // the mission's title line; nullptr: none
  const char* task = nullptr;   // the mission's task line; nullptr: none
  bool showsScore = false;
  const FieldRules* field = &kOrdinaryField;  // where the ship and the enemies fly
  // A destroyed enemy starts again elsewhere at once, or stays dead.
  bool enemiesStartAgain = false;
  const ExitSquare* exit = nullptr;  // nullptr: no exit
  int nextOnExit = kNoNextState;     // the state that reaching the exit leads to
  const HowToWin* howToWin = nullptr;  // nullptr: the pause screen shows the task line alone
};

// The rules of a game state; a number outside the table plays like free play.
const StateRules& RulesOf(int state);
