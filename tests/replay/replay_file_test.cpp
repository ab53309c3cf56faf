// The replay file against real files: a varied run written and read back tick for tick, a file
// left as a killed run leaves it, and a table of damaged and foreign files, each refused in one
// line or played as far as it holds.
#include "replay/replay_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "replay/crc32.h"
#include "replay/replay_writer.h"

namespace {
using Bytes = std::vector<std::uint8_t>;
using replay::CReplayReader;
using replay::TickInput;
using Status = CReplayReader::Status;

constexpr int kTicks = 1000;
constexpr std::uint8_t kStartState = 12;
constexpr std::int32_t kScore = 345;
constexpr std::uint64_t kDigest = 0x0123456789ABCDEFull;

// A run with every kind of tick: long stretches of the same input, levels that change, small
// pointer steps, jumps across the frame, and pointers at the frame's far edges.
TickInput InputOfTick(int tick) {
  TickInput input;
  input.levels = static_cast<std::uint8_t>((tick / 150) % 7 == 3 ? 0x81 : (tick / 40) % 5);
  const int phase = tick / 200;
  input.pointerX = static_cast<std::int16_t>(phase % 2 ? 320 + (tick % 50) : 640 * (phase % 3) / 2);
  input.pointerY = static_cast<std::int16_t>(phase % 2 ? 240 - (tick % 30) * 3 : 480 - phase * 10);
  return input;
}

std::uint32_t CheckpointOf(int tick) { return 0xC0DE0000u + static_cast<std::uint32_t>(tick); }

// A scratch file, removed when done.
class ScratchFile {
 public:
  ScratchFile() {
    char path[] = "/tmp/voidfall_replay_XXXXXX";
    const int fd = mkstemp(path);
    if (fd >= 0) close(fd);
    m_path = path;
  }
  ~ScratchFile() { std::remove(m_path.c_str()); }
  const char* Path() const { return m_path.c_str(); }
  Bytes Read() const {
    Bytes bytes;
    std::FILE* file = std::fopen(Path(), "rb");
    for (int c; file && (c = std::fgetc(file)) != EOF;) bytes.push_back(static_cast<std::uint8_t>(c));
    if (file) std::fclose(file);
    return bytes;
  }
  void Write(const Bytes& bytes) const {
    std::FILE* file = std::fopen(Path(), "wb");
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }

 private:
  std::string m_path;
};

// Writes the run's first `ticks` ticks with a check every 38, and its end unless told not to.
void WriteRun(replay::CReplayWriter& writer, const char* path, int ticks = kTicks) {
  replay::Header header;
  header.gameVersion[1] = 1;
  header.startState = kStartState;
  ASSERT_TRUE(writer.Open(path, header)) << writer.Problem();
  for (int tick = 1; tick <= ticks; ++tick) {
    writer.AddTick(InputOfTick(tick));
    if (tick % replay::kTicksBetweenCheckpoints == 0) writer.AddCheckpoint(CheckpointOf(tick));
  }
}

Bytes WholeRun() {
  ScratchFile file;
  replay::CReplayWriter writer;
  WriteRun(writer, file.Path());
  EXPECT_TRUE(writer.Finish(replay::Outcome::kShipLost, kScore, kDigest));
  return file.Read();
}

// Reads every tick and check the reader hands out, each held against the run's; returns the
// ticks read.
int ReadBack(CReplayReader& reader) {
  int tick = 0;
  TickInput input;
  std::uint32_t checkpoint = 0;
  for (;;) {
    const CReplayReader::Step step = reader.Next(&input, &checkpoint);
    if (step == CReplayReader::Step::kDone) return tick;
    if (step == CReplayReader::Step::kCheckpoint) {
      EXPECT_EQ(checkpoint, CheckpointOf(tick));
      EXPECT_EQ(tick % replay::kTicksBetweenCheckpoints, 0);
      continue;
    }
    ++tick;
    EXPECT_TRUE(input == InputOfTick(tick)) << "tick " << tick;
    if (input != InputOfTick(tick)) return tick;
  }
}

// The CRC-32 the end holds, set again for the bytes as they now stand, so a change made on
// purpose is not caught as damage.
void ResealEnd(Bytes& bytes) {
  const std::size_t crcAt = bytes.size() - 8;
  replay::CCrc32 crc;
  crc.Add(bytes.data(), crcAt);
  const std::uint32_t value = crc.Value();
  for (int i = 0; i < 4; ++i) bytes[crcAt + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(ReplayFile, AWholeRunReadsBackTickForTickWithItsEnd) {
  const Bytes bytes = WholeRun();
  ScratchFile file;
  file.Write(bytes);
  CReplayReader reader;
  ASSERT_EQ(reader.Open(file.Path()), Status::kComplete) << reader.Problem();
  EXPECT_EQ(reader.GetHeader().startState, kStartState);
  EXPECT_EQ(reader.GetHeader().formatVersion, replay::kFormatVersion);
  EXPECT_EQ(reader.GetHeader().gameVersion[1], 1);
  EXPECT_EQ(reader.Ticks(), static_cast<std::uint32_t>(kTicks));
  EXPECT_EQ(ReadBack(reader), kTicks);
  EXPECT_EQ(reader.GetEnd().ticks, static_cast<std::uint32_t>(kTicks));
  EXPECT_EQ(reader.GetEnd().outcome, replay::Outcome::kShipLost);
  EXPECT_EQ(reader.GetEnd().score, kScore);
  EXPECT_EQ(reader.GetEnd().worldDigest, kDigest);
  // Half the run moves the pointer every tick, which costs three bytes; the rest repeats.
  EXPECT_LT(bytes.size(), static_cast<std::size_t>(2 * kTicks));
}

// A tick like the one before adds no byte until 128 have passed: a still minute is a few bytes.
TEST(ReplayFile, RepeatedTicksCostLessThanAByteEach) {
  ScratchFile file;
  replay::CReplayWriter writer;
  ASSERT_TRUE(writer.Open(file.Path(), replay::Header()));
  constexpr int kMinute = 60 * 1000 / 26;
  for (int tick = 0; tick < kMinute; ++tick) writer.AddTick(TickInput());
  ASSERT_TRUE(writer.Finish(replay::Outcome::kLeft, 0, 0));
  const std::size_t ticksBytes = file.Read().size() - replay::kHeaderBytes - replay::kEndBytes;
  EXPECT_LE(ticksBytes, static_cast<std::size_t>(1 + 1 + 4 + kMinute / 128 + 1));
  CReplayReader reader;
  ASSERT_EQ(reader.Open(file.Path()), Status::kComplete) << reader.Problem();
  EXPECT_EQ(reader.Ticks(), static_cast<std::uint32_t>(kMinute));
}

// A run killed before its end leaves every tick it played, each flushed as it ended.
TEST(ReplayFile, ARunStoppedBeforeItsEndReplaysUpToItsLastTick) {
  ScratchFile file;
  replay::CReplayWriter writer;
  constexpr int kPlayed = 500;
  WriteRun(writer, file.Path(), kPlayed);
  CReplayReader reader;  // read while the writer still holds the file open
  ASSERT_EQ(reader.Open(file.Path()), Status::kCutShort) << reader.Problem();
  EXPECT_EQ(reader.Ticks(), static_cast<std::uint32_t>(kPlayed));
  EXPECT_EQ(ReadBack(reader), kPlayed);
}

struct BadFile {
  const char* name;
  std::function<void(Bytes&)> damage;
  Status status;
  const char* problem;  // words the one line holds; for a cut-short file, none
};

std::size_t EndAt(const Bytes& bytes) { return bytes.size() - replay::kEndBytes; }

const BadFile kBadFiles[] = {
    {"empty", [](Bytes& b) { b.clear(); }, Status::kUnreadable, "empty"},
    {"cut in the magic", [](Bytes& b) { b.resize(5); }, Status::kUnreadable, "cut short in its header"},
    {"cut after the magic", [](Bytes& b) { b.resize(12); }, Status::kUnreadable,
     "cut short in its header"},
    {"cut after the header", [](Bytes& b) { b.resize(replay::kHeaderBytes); }, Status::kCutShort, ""},
    {"cut in the ticks", [](Bytes& b) { b.resize(b.size() / 2); }, Status::kCutShort, ""},
    {"cut in the end", [](Bytes& b) { b.resize(EndAt(b) + 7); }, Status::kCutShort, ""},
    {"cut before the end's mark", [](Bytes& b) { b.resize(b.size() - 4); }, Status::kCutShort, ""},
    {"wrong magic", [](Bytes& b) { b[0] = 'X'; }, Status::kUnreadable, "not a replay"},
    {"a text file", [](Bytes& b) { b.assign({'h', 'e', 'l', 'l', 'o', '\n'}); }, Status::kUnreadable,
     "not a replay"},
    {"newer format", [](Bytes& b) { b[8] = replay::kFormatVersion + 1; }, Status::kUnreadable,
     "newer replay format"},
    {"format 0", [](Bytes& b) { b[8] = 0; }, Status::kUnreadable, "no replay format"},
    {"a bit flipped in the ticks", [](Bytes& b) { b[replay::kHeaderBytes + 40] ^= 0x10; },
     Status::kUnreadable, "damaged"},
    {"a bit flipped in the first tick", [](Bytes& b) { b[replay::kHeaderBytes] ^= 0x40; },
     Status::kUnreadable, "damaged"},
    {"a tag no replay has", [](Bytes& b) { b[replay::kHeaderBytes] = 0x88; }, Status::kUnreadable,
     "damaged"},
    {"a bit flipped in the digest", [](Bytes& b) { b[EndAt(b) + 12] ^= 1; }, Status::kUnreadable,
     "check value"},
    {"a bit flipped in the check value", [](Bytes& b) { b[b.size() - 6] ^= 1; },
     Status::kUnreadable, "check value"},
    {"a tick count far larger than the file",
     [](Bytes& b) {
       b[EndAt(b) + 4] = 0x7F;
       ResealEnd(b);
     },
     Status::kUnreadable, "holds 1000"},
    {"an unknown outcome",
     [](Bytes& b) {
       b[EndAt(b) + 5] = 9;
       ResealEnd(b);
     },
     Status::kUnreadable, "outcome"},
    {"bytes after the end", [](Bytes& b) { b.insert(b.end() - 4, 0x00); }, Status::kUnreadable,
     "damaged"},
    {"the end's tag lost", [](Bytes& b) { b.erase(b.begin() + static_cast<long>(EndAt(b))); },
     Status::kUnreadable, "damaged"},
};

TEST(ReplayFile, EveryBadFileIsRefusedInOneLineOrPlayedAsFarAsItHolds) {
  const Bytes whole = WholeRun();
  for (const BadFile& bad : kBadFiles) {
    SCOPED_TRACE(bad.name);
    Bytes bytes = whole;
    bad.damage(bytes);
    ScratchFile file;
    file.Write(bytes);
    CReplayReader reader;
    const Status status = reader.Open(file.Path());
    EXPECT_EQ(status, bad.status) << reader.Problem();
    EXPECT_NE(std::string(reader.Problem()).find(bad.problem), std::string::npos)
        << reader.Problem();
    EXPECT_EQ(std::strchr(reader.Problem(), '\n'), nullptr);
    if (status == Status::kCutShort) {
      // The whole ticks before the cut play as recorded.
      EXPECT_LE(reader.Ticks(), static_cast<std::uint32_t>(kTicks));
      EXPECT_EQ(ReadBack(reader), static_cast<int>(reader.Ticks()));
    }
  }
}

// Another program's file reads as a replay: the program itself refuses it by its start state.
TEST(ReplayFile, TheHeaderNamesTheProgramsStartState) {
  Bytes bytes = WholeRun();
  bytes[16] = 5;
  ResealEnd(bytes);
  ScratchFile file;
  file.Write(bytes);
  CReplayReader reader;
  ASSERT_EQ(reader.Open(file.Path()), Status::kComplete) << reader.Problem();
  EXPECT_EQ(reader.GetHeader().startState, 5);
}

TEST(ReplayFile, AMissingFileIsNamedInOneLine) {
  CReplayReader reader;
  EXPECT_EQ(reader.Open("/nonexistent/voidfall.replay"), Status::kUnreadable);
  EXPECT_STREQ(reader.Problem(), "No such file or directory");
}

}  // namespace
