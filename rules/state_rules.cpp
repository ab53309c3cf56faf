/*
 * Builds the table of every state's rules at compile time. Row starts from a StateRules with its
 * free-play defaults, and each chained call returns a copy with one more field set, so a row names
 * only what differs. The conversion operator turns each finished Row into an element of kRules.
 * Two static_asserts hold the table to one row per state, with row i describing state i. RulesOf
 * indexes the table by state number and gives the free-play row for any number outside it.
 */
#include "rules/state_rules.h"

#include <cstddef>

#include "rules/state_numbers.h"

namespace {
// Strictly inside means the ship's centre needs 5100 < x < 5228 and 176 < y < 304.
constexpr ExitSquare kEscapeExit{5100.0f, 176.0f, 128.0f};

// Lines not listed stay null and mark the end. The bomb's text below fills all six, so no null
// follows its last line, and a reader of the lines must also stop at kMostLines.
constexpr HowToWin kOutpostsWonBy{{
    "Mission 1: Destroy the four outposts indicated on the radar.",
    "The four cyan dots on the radar are the outposts. Wear each",
    "down with the plasma gun (fifteen hits each); the number at",
    "the top left counts them.",
}};
constexpr HowToWin kBombWonBy{{
    "Mission 2: Find the hidden bomb.",
    "The bomb is not on the radar. Listen: a beep every 31 ticks",
    "comes from the side the bomb lies on, left or right ear, and",
    "its pitch is high when the bomb lies lower down the field",
    "than you, low otherwise. Fly there and destroy it with the",
    "freeze gun (fifteen hits).",
}};
constexpr HowToWin kEscapeWonBy{{
    "Mission 12, Task: Escape!",
    "Fly right along the narrow field to the exit square near",
    "x 5100, where the blinking arrow points, and reach the ending.",
}};
constexpr HowToWin kArcadeWonBy{{
    "Arcade Mode: Try to get the best score!",
    "No end but the loss of your ship: destroyed enemies start",
    "again elsewhere, and the score at the top left counts 20",
    "points for an enemy and 5 for an asteroid. Play for the best",
    "score.",
}};

// Builds one row of the table: it starts as free play, and each call sets one field.
class Row {
 public:
  // The constructor is private, so every row starts from one of these three kinds.
  static constexpr Row Play(int state) { return Row(state, StateKind::kPlay); }
  static constexpr Row Frozen(int state) { return Row(state, StateKind::kFrozen); }
  static constexpr Row Screen(int state, ScreenPicture picture) {
    Row row(state, StateKind::kScreen);
    row.m_rules.picture = picture;
    return row;
  }

  // Each setter copies *this and returns the copy, which keeps it usable in a constant expression
  // and leaves the Row it was called on unchanged.
  constexpr Row MovesOnWithSpaceTo(int next) const {
    Row row = *this;
    row.m_rules.nextOnSpace = next;
    return row;
  }
  constexpr Row Goal(MissionGoal goal) const {
    Row row = *this;
    row.m_rules.goal = goal;
    return row;
  }
  constexpr Row Title(const char* title) const {
    Row row = *this;
    row.m_rules.title = title;
    return row;
  }
  constexpr Row Task(const char* task) const {
    Row row = *this;
    row.m_rules.task = task;
    return row;
  }
  constexpr Row ShowsScore() const {
    Row row = *this;
    row.m_rules.showsScore = true;
    return row;
  }
  // Only the address is kept, so the rules passed in must outlive the table, as the
  // namespace-scope kEscapeField does; WonBy and ExitLeadsTo keep addresses the same way.
  constexpr Row FliesIn(const FieldRules& field) const {
    Row row = *this;
    row.m_rules.field = &field;
    return row;
  }
  constexpr Row EnemiesStartAgain() const {
    Row row = *this;
    row.m_rules.enemiesStartAgain = true;
    return row;
  }
  constexpr Row WonBy(const HowToWin& howToWin) const {
    Row row = *this;
    row.m_rules.howToWin = &howToWin;
    return row;
  }
  // The exit and its next state are set together, so a row with an exit always names where it
  // leads.
  constexpr Row ExitLeadsTo(const ExitSquare& exit, int next) const {
    Row row = *this;
    row.m_rules.exit = &exit;
    row.m_rules.nextOnExit = next;
    return row;
  }

  constexpr operator StateRules() const { return m_rules; }

 private:
  // m_rules() value-initialises the row with StateRules's default member values, which are those
  // of free play; only state and kind are then set.
  constexpr Row(int state, StateKind kind) : m_rules() {
    m_rules.state = state;
    m_rules.kind = kind;
  }

  StateRules m_rules;
};

// RulesOf returns this for numbers outside the table. Its state field says kStateFreePlay, so
// RulesOf(1000).state is 1, not 1000.
constexpr StateRules kFreePlay = Row::Play(kStateFreePlay);

// In state order.
constexpr StateRules kRules[] = {
    Row::Screen(kStateTitle, ScreenPicture::kTitle).MovesOnWithSpaceTo(kStateMission1),
    Row::Play(kStateFreePlay),
    // No tick and nothing drawn: the window is flipped as it stands.
    Row::Frozen(kStateFrozen),
    Row::Play(kStateOtherFreePlay),
    Row::Play(kStateMission1)
        .Goal(MissionGoal::kDestroyOutposts)
        .Title("Mission 1")
        .Task("Task: Destroy the four outposts indicated on the radar.")
        .WonBy(kOutpostsWonBy),
    Row::Play(kStateMission2)
        .Goal(MissionGoal::kDestroyBomb)
        .Title("Mission 2")
        .Task("Task: Find the hidden bomb.")
        .WonBy(kBombWonBy),
    Row::Play(kStateTaskClearTheArea)
        .Goal(MissionGoal::kMoveOnWithSpace)
        .Task("Task: Clear the area by killing all Divevo ships.")
        .MovesOnWithSpaceTo(kStateBriefingFreezeTheCannons),
    Row::Play(kStateTaskFreezeTheCannons)
        .Goal(MissionGoal::kMoveOnWithSpace)
        .Task("Task: Freeze the plasma cannons.")
        .MovesOnWithSpaceTo(kStateBriefingFindTheBomb),
    Row::Play(kStateTaskFindTheBomb)
        .Goal(MissionGoal::kMoveOnWithSpace)
        .Task("Task: Find the hidden bomb")
        .MovesOnWithSpaceTo(kStateBriefingDefendTheBase),
    Row::Play(kStateTaskDefendTheBase)
        .Goal(MissionGoal::kMoveOnWithSpace)
        .Task("Task: Defend the base for three minutes")
        .MovesOnWithSpaceTo(kStateBriefingCommandCenter),
    Row::Play(kStateTaskCommandCenter)
        .Goal(MissionGoal::kMoveOnWithSpace)
        .Task("Task: Destroy their command center, and bring back their energy core.")
        .MovesOnWithSpaceTo(kStateBriefingEscape),
    Row::Play(kStateEscape)
        .Goal(MissionGoal::kEscape)
        .Title("Mission 12")
        .Task("Task: Escape!")
        .FliesIn(kEscapeField)
        .EnemiesStartAgain()
        .ExitLeadsTo(kEscapeExit, kStateEnding)
        .WonBy(kEscapeWonBy),
    Row::Play(kStateArcade)
        .Title("Arcade Mode: Try to get the best score!")
        .Task("Enemies: 20 points, Asteroids: 5 points")
        .ShowsScore()
        .EnemiesStartAgain()
        .WonBy(kArcadeWonBy),
    Row::Screen(kStateBriefingMission1, ScreenPicture::kFirstBriefing)
        .MovesOnWithSpaceTo(kStateMission1),
    Row::Screen(kStateBriefingMission2, ScreenPicture::kFirstBriefing)
        .MovesOnWithSpaceTo(kStateMission2),
    Row::Screen(kStateBriefingClearTheArea, ScreenPicture::kSecondBriefing)
        .MovesOnWithSpaceTo(kStateTaskClearTheArea),
    Row::Screen(kStateBriefingFreezeTheCannons, ScreenPicture::kSecondBriefing)
        .MovesOnWithSpaceTo(kStateTaskFreezeTheCannons),
    Row::Screen(kStateBriefingFindTheBomb, ScreenPicture::kSecondBriefing)
        .MovesOnWithSpaceTo(kStateTaskFindTheBomb),
    Row::Screen(kStateBriefingDefendTheBase, ScreenPicture::kSecondBriefing)
        .MovesOnWithSpaceTo(kStateTaskDefendTheBase),
    Row::Screen(kStateBriefingCommandCenter, ScreenPicture::kSecondBriefing)
        .MovesOnWithSpaceTo(kStateTaskCommandCenter),
    Row::Screen(kStateBriefingEscape, ScreenPicture::kSecondBriefing)
        .MovesOnWithSpaceTo(kStateEscape),
    // Stays until the player quits.
    Row::Screen(kStateEnding, ScreenPicture::kEnding),
};
// 22 rows with the table as it stands, for states 0 to 21.
constexpr std::size_t kRows = sizeof(kRules) / sizeof(kRules[0]);
// A row added or dropped without kStateEnding moving with it stops the build here.
static_assert(kRows == kStateEnding + 1, "a row for every state");

// The compiler runs this through the static_assert below, so a row out of order, or two rows for
// one state, fails the build.
constexpr bool EachRowDescribesItsState() {
  for (std::size_t i = 0; i < kRows; ++i) {
    if (kRules[i].state != static_cast<int>(i)) return false;
  }
  return true;
}
static_assert(EachRowDescribesItsState(), "row i of the table describes state i");
}  // namespace

// States 0 to 21 index the table directly, while -1, 22 or 1000 give the free-play row. The
// reference is to static storage, so it stays valid for the whole run.
const StateRules& RulesOf(int state) {
  return state >= 0 && state <= kStateEnding ? kRules[state] : kFreePlay;
}
