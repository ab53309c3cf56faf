#pragma once

#include <cstdint>

// The replay file, every number little-endian:
//   header  "VFREPLAY", the format version (u16), the game's version (u16 major, minor, patch),
//           the program's start state (u8)
//   ticks   one item after another:
//           0x00-0x7F  the previous tick's input again, for (byte + 1) ticks
//           0x80|bits  one tick whose input changed; after the byte come, in this order, the
//                      levels (u8) when bit 0 is set, the pointer's step (two s8, x then y) when
//                      bit 1 is set, or the pointer's place (two s16) when bit 2 is set
//           0xFE       a check of the world after the ticks so far: the low half of its digest
//                      (u32)
//   end     0xFF, the tick count (u32), the outcome (u8), the score (s32), the world's digest
//           (u64), the CRC-32 of every byte before it (u32), and "VEND"
// A run that stopped without its end (a crash, a kill) leaves the ticks written so far; a file
// whose last bytes are "VEND" claims its end, and is damaged when any of it does not hold.
namespace replay {

constexpr char kMagic[8] = {'V', 'F', 'R', 'E', 'P', 'L', 'A', 'Y'};
constexpr std::uint16_t kFormatVersion = 1;
constexpr int kHeaderBytes = 8 + 2 + 3 * 2 + 1;

constexpr std::uint8_t kLongestRepeat = 0x7F;  // the byte of a run of 128 ticks
constexpr std::uint8_t kChangedTick = 0x80;
constexpr std::uint8_t kWithLevels = 1u << 0;
constexpr std::uint8_t kWithPointerStep = 1u << 1;
constexpr std::uint8_t kWithPointerPlace = 1u << 2;
constexpr std::uint8_t kCheckpoint = 0xFE;
constexpr std::uint8_t kEnd = 0xFF;
constexpr char kEndMark[4] = {'V', 'E', 'N', 'D'};
constexpr int kEndBytes = 1 + 4 + 1 + 4 + 8 + 4 + 4;

// A check of the world once a second of play (38 ticks of 26 ms), so a replay that goes its own
// way is caught within a second of where it left the recorded run.
constexpr int kTicksBetweenCheckpoints = 38;

// How the run ended.
enum class Outcome : std::uint8_t {
  kLeft = 0,             // the player quit while the world still ran, or on a screen
  kShipLost = 1,         // the ship was destroyed
  kMissionComplete = 2,  // the mission's goal was reached
};
constexpr std::uint8_t kLastOutcome = 2;

struct Header {
  std::uint16_t formatVersion = kFormatVersion;
  std::uint16_t gameVersion[3] = {0, 0, 0};  // major, minor, patch
  std::uint8_t startState = 0;
};

struct End {
  std::uint32_t ticks = 0;
  Outcome outcome = Outcome::kLeft;
  std::int32_t score = 0;
  std::uint64_t worldDigest = 0;
};

// The words a replay's line uses for an outcome.
const char* OutcomeName(Outcome outcome);

}  // namespace replay
