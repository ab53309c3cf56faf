/*
 * Writes a replay as the run is played: Open writes the header, AddTick and AddCheckpoint each
 * append one item and flush it, and Finish appends the end and closes the file. Numbers are stored
 * low byte first. A CRC runs over the bytes in file order, but an open run's count byte joins it
 * only when CloseRun seals the run, because repeats keep rewriting that byte. After the first
 * failure nothing more is written, and Problem keeps that failure's reason.
 */
#include "replay/replay_writer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace replay {
namespace {
// 0x1234 is stored as 0x34 then 0x12.
void PutU16(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}
void PutU32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
void PutU64(std::uint8_t* at, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
// A step the pointer can take in one signed byte.
bool FitsStep(int step) { return step >= -128 && step <= 127; }
}  // namespace

CReplayWriter::~CReplayWriter() {
  if (m_file) std::fclose(m_file);
}

// Header layout: the magic from offset 0, the format version at 8, the three game version numbers
// at 10, 12 and 14, and the start state at 16.
bool CReplayWriter::Open(const char* path, const Header& header) {
  m_file = std::fopen(path, "wb");
  if (!m_file) {
    std::snprintf(m_problem, sizeof m_problem, "%s", std::strerror(errno));
    m_failed = true;
    return false;
  }
  std::uint8_t bytes[kHeaderBytes];
  std::memcpy(bytes, kMagic, sizeof kMagic);
  PutU16(bytes + 8, header.formatVersion);
  for (int i = 0; i < 3; ++i) PutU16(bytes + 10 + 2 * i, header.gameVersion[i]);
  bytes[16] = header.startState;
  Write(bytes, kHeaderBytes, true);
  Flush();
  return !m_failed;
}

void CReplayWriter::AddTick(const TickInput& input) {
  if (!m_file || m_failed) return;
  const bool first = m_ticks == 0;
  ++m_ticks;
  // A repeat adds no tick item. The first repeat writes a count byte 0 and each further one raises
  // it, so a byte n stands for n + 1 repeated ticks; once the byte reaches kLongestRepeat, a new
  // run starts.
  if (!first && input == m_previous) {
    if (m_runOpen && m_runByte < kLongestRepeat) {
      // The count byte is the file's last byte: it is written again where it stands.
      ++m_runByte;
      if (std::fseek(m_file, m_runOffset, SEEK_SET) != 0) return Fail("seek");
      // Unchecked, because the value may still grow; CloseRun adds it once the run is sealed.
      Write(&m_runByte, 1, false);
    } else {
      CloseRun();
      m_runOffset = std::ftell(m_file);
      m_runByte = 0;
      m_runOpen = true;
      Write(&m_runByte, 1, false);
    }
    Flush();
    return;
  }
  CloseRun();
  std::uint8_t bytes[1 + 1 + 4];
  int count = 1;
  std::uint8_t tag = kChangedTick;
  // The first tick always carries its levels and the pointer's full place, so reading starts from
  // a known input.
  if (first || input.levels != m_previous.levels) {
    tag |= kWithLevels;
    bytes[count++] = input.levels;
  }
  const int stepX = input.pointerX - m_previous.pointerX;
  const int stepY = input.pointerY - m_previous.pointerY;
  if (first || stepX != 0 || stepY != 0) {
    // Both steps must lie in -128 to 127 to take two bytes. From x 100 to x 300 the step is 200,
    // which does not fit, so the full place takes four bytes.
    if (!first && FitsStep(stepX) && FitsStep(stepY)) {
      tag |= kWithPointerStep;
      bytes[count++] = static_cast<std::uint8_t>(static_cast<std::int8_t>(stepX));
      bytes[count++] = static_cast<std::uint8_t>(static_cast<std::int8_t>(stepY));
    } else {
      tag |= kWithPointerPlace;
      PutU16(bytes + count, static_cast<std::uint16_t>(input.pointerX));
      PutU16(bytes + count + 2, static_cast<std::uint16_t>(input.pointerY));
      count += 4;
    }
  }
  bytes[0] = tag;
  m_previous = input;
  Write(bytes, count, true);
  Flush();
}

void CReplayWriter::AddCheckpoint(std::uint32_t digestLow) {
  if (!m_file || m_failed) return;
  CloseRun();
  // Sealing the run first keeps the check value in file order.
  std::uint8_t bytes[5] = {kCheckpoint};
  PutU32(bytes + 1, digestLow);
  Write(bytes, sizeof bytes, true);
  Flush();
}

bool CReplayWriter::Finish(Outcome outcome, std::int32_t score, std::uint64_t worldDigest) {
  if (!m_file) return false;
  if (!m_failed) {
    CloseRun();
    std::uint8_t bytes[kEndBytes];
    // End layout: the tag, the tick count at 1, the outcome at 5, the score at 6 as its two's
    // complement, the world digest at 10, then the check value over all bytes before it, and the
    // end mark last.
    bytes[0] = kEnd;
    PutU32(bytes + 1, m_ticks);
    bytes[5] = static_cast<std::uint8_t>(outcome);
    PutU32(bytes + 6, static_cast<std::uint32_t>(score));
    PutU64(bytes + 10, worldDigest);
    m_crc.Add(bytes, kEndBytes - 8);
    PutU32(bytes + kEndBytes - 8, m_crc.Value());
    std::memcpy(bytes + kEndBytes - 4, kEndMark, sizeof kEndMark);
    Write(bytes, kEndBytes, false);
    Flush();
  }
  // On the disk before the file is closed, so a recording renamed into place after this is whole.
  if (!m_failed && fsync(fileno(m_file)) != 0) Fail("sync");
  // A close error is kept only if nothing failed before, so Problem holds the first reason.
  if (std::fclose(m_file) != 0 && !m_failed) Fail("close");
  // The destructor then does not close the file again, and later calls return at once.
  m_file = nullptr;
  return !m_failed;
}

void CReplayWriter::CloseRun() {
  if (!m_runOpen) return;
  m_crc.Add(m_runByte);
  m_runOpen = false;
}

void CReplayWriter::Write(const std::uint8_t* bytes, int count, bool checked) {
  if (m_failed) return;
  if (std::fwrite(bytes, 1, static_cast<std::size_t>(count), m_file) !=
      static_cast<std::size_t>(count)) {
    return Fail("write");
  }
  if (checked) m_crc.Add(bytes, static_cast<std::size_t>(count));
}

void CReplayWriter::Flush() {
  if (!m_failed && std::fflush(m_file) != 0) Fail("write");
}

void CReplayWriter::Fail(const char* what) {
  std::snprintf(m_problem, sizeof m_problem, "could not %s it: %s", what, std::strerror(errno));
  m_failed = true;
}

}  // namespace replay
