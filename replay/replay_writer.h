#pragma once

#include <cstdint>
#include <cstdio>

#include "replay/crc32.h"
#include "replay/replay_format.h"
#include "replay/tick_input.h"

namespace replay {

// Writes a replay as the run is played: the header when it opens, then each tick as it ends, each
// flushed to the system at once, so a crash or a kill leaves a file that replays up to its last
// whole tick. A tick that repeats the one before it grows the run's count byte in place, so most
// ticks add no byte at all. Nothing is allocated after Open.
class CReplayWriter {
 public:
  CReplayWriter() = default;
  CReplayWriter(const CReplayWriter&) = delete;
  CReplayWriter& operator=(const CReplayWriter&) = delete;
  virtual ~CReplayWriter();

  // Creates or empties the file and writes the header. False, with the reason in Problem(), when
  // the file cannot be written.
  bool Open(const char* path, const Header& header);
  bool IsOpen() const { return m_file != nullptr; }
  // The system's reason when a write failed; nothing is written after a failure.
  const char* Problem() const { return m_problem; }
  bool Failed() const { return m_failed; }

  void AddTick(const TickInput& input);
  void AddCheckpoint(std::uint32_t digestLow);
  // The end of the run (its tick count is the writer's own), the check value, and the file is
  // closed. False when anything failed to be written since Open.
  bool Finish(Outcome outcome, std::int32_t score, std::uint64_t worldDigest);
  std::uint32_t Ticks() const { return m_ticks; }

 private:
  void CloseRun();
  void Write(const std::uint8_t* bytes, int count, bool checked);
  void Flush();
  void Fail(const char* what);

  std::FILE* m_file = nullptr;
  CCrc32 m_crc;               // every byte written, but the open run's count byte
  TickInput m_previous;       // the input of the latest tick
  bool m_runOpen = false;     // the latest item is a run of repeated ticks
  std::uint8_t m_runByte = 0;
  long m_runOffset = 0;       // bytes from the file's start to the run's count byte
  std::uint32_t m_ticks = 0;
  bool m_failed = false;
  char m_problem[128] = "";
};

}  // namespace replay
