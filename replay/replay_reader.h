#pragma once

#include <cstdint>
#include <cstdio>

#include "replay/crc32.h"
#include "replay/replay_format.h"
#include "replay/tick_input.h"

namespace replay {

// Reads a replay, trusting nothing in it. Open reads the whole file once, a byte at a time,
// checking every item, the end and the check value before a single tick is played, and holds
// nothing of it but a few numbers, so a file of any size or content costs no memory and no time
// beyond its length. Then Next hands the ticks out in order.
class CReplayReader {
 public:
  enum class Status {
    kUnreadable,  // not a replay this game can play: Problem() says why in a few words
    kComplete,    // every tick and the end, the check value holds
    kCutShort,    // the ticks up to where the file stops, and no end
  };
  enum class Step { kTick, kCheckpoint, kDone };

  CReplayReader() = default;
  CReplayReader(const CReplayReader&) = delete;
  CReplayReader& operator=(const CReplayReader&) = delete;
  virtual ~CReplayReader();

  Status Open(const char* path);
  // The same for a file already open for reading from its start; the reader closes it.
  Status Open(std::FILE* file);

  const char* Problem() const { return m_problem; }
  const Header& GetHeader() const { return m_header; }
  // The end as recorded; kComplete only.
  const End& GetEnd() const { return m_end; }
  // The whole ticks the file holds.
  std::uint32_t Ticks() const { return m_ticks; }
  // Bytes from the file's start to where a cut-short file stops.
  long CutAt() const { return m_cutAt; }

  // After an Open that did not fail: the next tick's input, or the low half of the world's digest
  // that the recording found after the ticks so far, or kDone after the last whole tick.
  Step Next(TickInput* input, std::uint32_t* checkpoint);

 private:
  enum class Item { kTick, kCheckpoint, kEnd, kCut, kBad };

  Status Fail(const char* format, ...);
  Status ReadHeader();
  Status Scan();
  Item Decode(TickInput* input, std::uint32_t* checkpoint);
  bool ReadBytes(std::uint8_t* bytes, int count);
  bool ClaimsEnd();

  std::FILE* m_file = nullptr;
  Header m_header;
  End m_end;
  std::uint32_t m_ticks = 0;
  long m_cutAt = 0;
  long m_offset = 0;             // bytes read so far
  bool m_checking = true;        // bytes read are added to the check value
  bool m_claimsEnd = false;      // the file's last bytes are the end's mark
  CCrc32 m_crc;
  TickInput m_current;           // the latest tick's input
  std::uint32_t m_repeatsLeft = 0;  // ticks of the current run still to hand out
  std::uint32_t m_handedOut = 0;    // ticks handed out by Next
  std::uint8_t m_badByte = 0;
  char m_problem[160] = "";
};

}  // namespace replay
