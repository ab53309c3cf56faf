#pragma once

// The game state numbers. The screens (title, briefings, ending) wait for the space bar; every
// other number is a play state in which the level runs (unknown numbers play like free play).
enum GameStateId {
  kStateTitle = 0,
  kStateFreePlay = 1,
  kStateFrozen = 2,
  kStateMission1 = 4,
  kStateMission2 = 5,
  kStateFirstTask = 6,  // states 6 to 10: further tasks that the space bar moves on
  kStateLastTask = 10,
  kStateEscape = 11,
  kStateArcade = 12,
  kStateFirstBriefing = 13,       // states 13 to 20: briefing screens, 13 and 14 for Mission 1
  kStateFirstLaterBriefing = 15,  // 15 to 20 brief the later missions
  kStateLastBriefing = 20,
  kStateEnding = 21,
};

// The one game state number that every part of the game may read. Only the engine's tick and the
// level's update change it.
class CGameState {
 public:
  static CGameState* Instance();

  int GetState() const { return m_state; }
  // Any value is accepted; nothing else happens on a change.
  void SetState(int state) { m_state = state; }

 private:
  static CGameState* s_CGameState;
  int m_state = kStateFreePlay;
};
