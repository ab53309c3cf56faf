#include "rules/state_rules.h"

#include "app/gamestate.h"

namespace {
constexpr ExitSquare kEscapeExit{5100.0f, 176.0f, 128.0f};

constexpr StateRules Screen(ScreenPicture picture, int next) {
  return StateRules{StateKind::kScreen, picture, next, MissionGoal::kNone, nullptr, nullptr,
                    false, &kOrdinaryField, false, nullptr, kNoNextState};
}

constexpr StateRules Mission(MissionGoal goal, const char* title, const char* task,
                             int nextOnSpace = kNoNextState) {
  return StateRules{StateKind::kPlay, ScreenPicture::kNone, nextOnSpace, goal, title, task,
                    false, &kOrdinaryField, false, nullptr, kNoNextState};
}

constexpr StateRules kFreePlay = Mission(MissionGoal::kNone, nullptr, nullptr);

// In state order.
const StateRules kRules[] = {
    Screen(ScreenPicture::kTitle, kStateMission1),  // kStateTitle
    kFreePlay,                                       // kStateFreePlay
    // kStateFrozen
    StateRules{StateKind::kFrozen, ScreenPicture::kNone, kNoNextState, MissionGoal::kNone,
               nullptr, nullptr, false, &kOrdinaryField, false, nullptr, kNoNextState},
    kFreePlay,  // kStateOtherFreePlay
    Mission(MissionGoal::kDestroyOutposts, "Mission 1",
            "Task: Destroy the four outposts indicated on the radar."),
    Mission(MissionGoal::kDestroyBomb, "Mission 2", "Task: Find the hidden bomb."),
    Mission(MissionGoal::kMoveOnWithSpace, nullptr,
            "Task: Clear the area by killing all Divevo ships.", kStateBriefingFreezeTheCannons),
    Mission(MissionGoal::kMoveOnWithSpace, nullptr, "Task: Freeze the plasma cannons.",
            kStateBriefingFindTheBomb),
    Mission(MissionGoal::kMoveOnWithSpace, nullptr, "Task: Find the hidden bomb",
            kStateBriefingDefendTheBase),
    Mission(MissionGoal::kMoveOnWithSpace, nullptr, "Task: Defend the base for three minutes",
            kStateBriefingCommandCenter),
    Mission(MissionGoal::kMoveOnWithSpace, nullptr,
            "Task: Destroy their command center, and bring back their energy core.",
            kStateBriefingEscape),
    // kStateEscape: the ship and the enemies fly in the escape field, where destroyed enemies
    // start again, and the exit leads to the ending.
    StateRules{StateKind::kPlay, ScreenPicture::kNone, kNoNextState, MissionGoal::kEscape,
               "Mission 12", "Task: Escape!", false, &kEscapeField, true, &kEscapeExit,
               kStateEnding},
    // kStateArcade: no goal; destroyed enemies start again and the score shows.
    StateRules{StateKind::kPlay, ScreenPicture::kNone, kNoNextState, MissionGoal::kNone,
               "Arcade Mode: Try to get the best score!", "Enemies: 20 points, Asteroids: 5 points",
               true, &kOrdinaryField, true, nullptr, kNoNextState},
    Screen(ScreenPicture::kFirstBriefing, kStateMission1),
    Screen(ScreenPicture::kFirstBriefing, kStateMission2),
    Screen(ScreenPicture::kSecondBriefing, kStateTaskClearTheArea),
    Screen(ScreenPicture::kSecondBriefing, kStateTaskFreezeTheCannons),
    Screen(ScreenPicture::kSecondBriefing, kStateTaskFindTheBomb),
    Screen(ScreenPicture::kSecondBriefing, kStateTaskDefendTheBase),
    Screen(ScreenPicture::kSecondBriefing, kStateTaskCommandCenter),
    Screen(ScreenPicture::kSecondBriefing, kStateEscape),
    Screen(ScreenPicture::kEnding, kNoNextState),  // kStateEnding: stays until the player quits
};
static_assert(sizeof(kRules) / sizeof(kRules[0]) == kStateEnding + 1, "a row for every state");
}  // namespace

const StateRules& RulesOf(int state) {
  return state >= 0 && state <= kStateEnding ? kRules[state] : kFreePlay;
}
