#pragma once

// The game state numbers. What each state is and what holds in it is the table of
// rules/state_rules.h; unknown numbers play like free play.
enum GameStateId {
  kStateTitle = 0,
  kStateFreePlay = 1,
  kStateFrozen = 2,
  kStateOtherFreePlay = 3,
  kStateMission1 = 4,
  kStateMission2 = 5,
  // Further tasks, each left with the space bar for its briefing.
  kStateTaskClearTheArea = 6,
  kStateTaskFreezeTheCannons = 7,
  kStateTaskFindTheBomb = 8,
  kStateTaskDefendTheBase = 9,
  kStateTaskCommandCenter = 10,
  kStateEscape = 11,
  kStateArcade = 12,
  // Briefing screens, each moved on from with the space bar to the mission it briefs.
  kStateBriefingMission1 = 13,
  kStateBriefingMission2 = 14,
  kStateBriefingClearTheArea = 15,
  kStateBriefingFreezeTheCannons = 16,
  kStateBriefingFindTheBomb = 17,
  kStateBriefingDefendTheBase = 18,
  kStateBriefingCommandCenter = 19,
  kStateBriefingEscape = 20,
  kStateEnding = 21,
};
