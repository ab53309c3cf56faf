/*
 * Reads a replay in two passes over one file. Open checks the header and sees whether the file's
 * last bytes claim an end, then Scan decodes every item to count ticks and check the end against
 * its CRC. The file then goes back to the first tick, and each Next call decodes again through the
 * same Decode. Decode and Next share m_current, the input that repeats copy, and m_repeatsLeft,
 * the repeats still owed.
 */
#include "replay/replay_reader.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>

namespace replay {
namespace {
// Little-endian: the byte at the lowest address is least significant, so bytes 0x34 0x12 read as
// 0x1234.
std::uint16_t U16(const std::uint8_t* at) {
  return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}
std::uint32_t U32(const std::uint8_t* at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | at[i];
  return value;
}
std::uint64_t U64(const std::uint8_t* at) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | at[i];
  return value;
}
// A changed-tick tag with any other bit beside 0x80 is refused by Decode.
constexpr std::uint8_t kKnownChangeBits = kWithLevels | kWithPointerStep | kWithPointerPlace;
}  // namespace

CReplayReader::~CReplayReader() {
  if (m_file) std::fclose(m_file);
}

CReplayReader::Status CReplayReader::Open(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return Fail("%s", std::strerror(errno));
  return Open(file);
}

// The reader owns the file from here; the destructor closes it. ClaimsEnd must come before Scan,
// which calls a cut among the ticks damage only in a file that claims its end.
CReplayReader::Status CReplayReader::Open(std::FILE* file) {
  m_file = file;
  const Status header = ReadHeader();
  if (header == Status::kUnreadable) return header;
  m_claimsEnd = ClaimsEnd();
  const Status scanned = Scan();
  if (scanned == Status::kUnreadable) return scanned;
  // Back to the first tick, to hand the ticks out.
  if (std::fseek(m_file, kHeaderBytes, SEEK_SET) != 0) return Fail("%s", std::strerror(errno));
  // Scan moved m_current and m_repeatsLeft through the whole file; they restart so Next decodes
  // the same ticks from the beginning, and the second pass adds nothing to the CRC.
  m_offset = kHeaderBytes;
  m_checking = false;
  m_current = TickInput();
  m_repeatsLeft = 0;
  m_handedOut = 0;
  return scanned;
}

// The reason is cut to m_problem's size; returning kUnreadable lets callers return the call
// itself.
CReplayReader::Status CReplayReader::Fail(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(m_problem, sizeof m_problem, format, arguments);
  va_end(arguments);
  return Status::kUnreadable;
}

CReplayReader::Status CReplayReader::ReadHeader() {
  std::uint8_t bytes[kHeaderBytes];
  int got = 0;
  while (got < kHeaderBytes && ReadBytes(bytes + got, 1)) ++got;
  if (got == 0) return Fail("the file is empty");
  // A file shorter than the magic is compared on what it has: a three-byte file holding VFR gets
  // the cut-short message, one holding ABC is not a replay.
  const int magicBytes = got < 8 ? got : 8;
  if (std::memcmp(bytes, kMagic, static_cast<std::size_t>(magicBytes)) != 0) {
    return Fail("it is not a replay");
  }
  if (got < kHeaderBytes) return Fail("it is cut short in its header, after %d bytes", got);
  m_header.formatVersion = U16(bytes + 8);
  for (int i = 0; i < 3; ++i) m_header.gameVersion[i] = U16(bytes + 10 + 2 * i);
  m_header.startState = bytes[16];
  // Only kFormatVersion, now 1, passes: 0 and anything newer are refused.
  if (m_header.formatVersion > kFormatVersion) {
    return Fail("it is in a newer replay format (%u) than this game reads (%u)",
                m_header.formatVersion, kFormatVersion);
  }
  if (m_header.formatVersion == 0) return Fail("it is in no replay format this game knows");
  return Status::kComplete;
}

// A tick item counts itself and the repeats Decode left owed, so a repeat byte 0x05 adds 6 ticks.
CReplayReader::Status CReplayReader::Scan() {
  TickInput input;
  std::uint32_t checkpoint = 0;
  for (;;) {
    const long itemAt = m_offset;
    switch (Decode(&input, &checkpoint)) {
      case Item::kTick:
        m_ticks += m_repeatsLeft + 1;
        m_repeatsLeft = 0;
        break;
      case Item::kCheckpoint:
        break;
      case Item::kCut:
        if (m_claimsEnd) return Fail("it is damaged: its ticks run into its end");
        m_cutAt = itemAt;
        return Status::kCutShort;
      case Item::kBad:
        return Fail("it is damaged: byte %u at %ld is no part of a replay", m_badByte, itemAt);
      case Item::kEnd: {
        // The tag's bytes, then the check value and the mark.
        constexpr int kCheckedBytes = kEndBytes - 1 - 8;
        // The 26 end bytes less the tag leave 25: 17 covered by the CRC (ticks, outcome, score,
        // digest), then the check value's 4 and the mark's 4.
        std::uint8_t bytes[kEndBytes - 1];
        m_cutAt = itemAt;
        // An end cut short leaves the ticks whole, as a run stopped while writing it.
        if (!ReadBytes(bytes, kCheckedBytes)) return Status::kCutShort;
        // Taken after the 17 covered bytes; m_checking goes off so the check value's own bytes are
        // not added to it.
        const std::uint32_t computed = m_crc.Value();
        m_checking = false;
        if (!ReadBytes(bytes + kCheckedBytes, 8)) return Status::kCutShort;
        if (U32(bytes + kCheckedBytes) != computed ||
            std::memcmp(bytes + kCheckedBytes + 4, kEndMark, sizeof kEndMark) != 0) {
          return Fail("it is damaged: its check value does not match its contents");
        }
        std::uint8_t extra;
        if (ReadBytes(&extra, 1)) return Fail("it is damaged: bytes follow its end");
        m_end.ticks = U32(bytes);
        // The outcome is checked before the cast, so m_end never holds a value outside the enum.
        if (bytes[4] > kLastOutcome) return Fail("it is damaged: its outcome is unknown");
        m_end.outcome = static_cast<Outcome>(bytes[4]);
        m_end.score = static_cast<std::int32_t>(U32(bytes + 5));
        m_end.worldDigest = U64(bytes + 9);
        // The count written in the end must equal the sum of tick items the scan found.
        if (m_end.ticks != m_ticks) {
          return Fail("it is damaged: its end counts %u ticks, and it holds %u", m_end.ticks,
                      m_ticks);
        }
        return Status::kComplete;
      }
    }
  }
}

// kCut means the file ran out inside an item. A changed tick starts from m_current and replaces
// only the fields its bits name.
CReplayReader::Item CReplayReader::Decode(TickInput* input, std::uint32_t* checkpoint) {
  std::uint8_t tag;
  if (!ReadBytes(&tag, 1)) return Item::kCut;
  if (tag <= kLongestRepeat) {
    m_repeatsLeft = tag;
    *input = m_current;
    return Item::kTick;
  }
  if (tag == kEnd) return Item::kEnd;
  std::uint8_t bytes[4];
  if (tag == kCheckpoint) {
    if (!ReadBytes(bytes, 4)) return Item::kCut;
    *checkpoint = U32(bytes);
    return Item::kCheckpoint;
  }
  const std::uint8_t changes = tag & static_cast<std::uint8_t>(~kChangedTick);
  const bool stepAndPlace = (changes & kWithPointerStep) && (changes & kWithPointerPlace);
  // A changed tick must name at least one change, only known bits, and not both step and place:
  // 0x80 names none, 0x86 names both.
  if (changes == 0 || (changes & ~kKnownChangeBits) != 0 || stepAndPlace) {
    m_badByte = tag;
    return Item::kBad;
  }
  TickInput next = m_current;
  if (changes & kWithLevels) {
    if (!ReadBytes(bytes, 1)) return Item::kCut;
    next.levels = bytes[0];
  }
  if (changes & kWithPointerStep) {
    if (!ReadBytes(bytes, 2)) return Item::kCut;
    // The signed step is added to the last place, wrapping in 16 bits: x at 100 with step byte
    // 0xFB becomes 95.
    next.pointerX = static_cast<std::int16_t>(next.pointerX + static_cast<std::int8_t>(bytes[0]));
    next.pointerY = static_cast<std::int16_t>(next.pointerY + static_cast<std::int8_t>(bytes[1]));
  }
  if (changes & kWithPointerPlace) {
    if (!ReadBytes(bytes, 4)) return Item::kCut;
    next.pointerX = static_cast<std::int16_t>(U16(bytes));
    next.pointerY = static_cast<std::int16_t>(U16(bytes + 2));
  }
  // m_current changes only once the whole item is read, so a cut item leaves it as it was.
  m_current = next;
  m_repeatsLeft = 0;
  *input = next;
  return Item::kTick;
}

// Only a file long enough for a header and an end is looked at, and only its last four bytes;
// after looking it seeks back to m_offset.
bool CReplayReader::ClaimsEnd() {
  const long start = m_offset;
  if (std::fseek(m_file, 0, SEEK_END) != 0) return false;
  const long size = std::ftell(m_file);
  bool claims = false;
  if (size >= kHeaderBytes + kEndBytes &&
      std::fseek(m_file, size - static_cast<long>(sizeof kEndMark), SEEK_SET) == 0) {
    char mark[sizeof kEndMark];
    claims = std::fread(mark, 1, sizeof mark, m_file) == sizeof mark &&
             std::memcmp(mark, kEndMark, sizeof mark) == 0;
  }
  std::fseek(m_file, start, SEEK_SET);
  return claims;
}

// m_offset counts every byte read, and each byte joins the CRC while m_checking is set; at end of
// file the bytes read so far stay in place.
bool CReplayReader::ReadBytes(std::uint8_t* bytes, int count) {
  for (int i = 0; i < count; ++i) {
    const int byte = std::getc(m_file);
    if (byte == EOF) return false;
    bytes[i] = static_cast<std::uint8_t>(byte);
    if (m_checking) m_crc.Add(bytes[i]);
    ++m_offset;
  }
  return true;
}

// Owed repeats are handed out before another item is decoded, each counted in m_handedOut. A
// checkpoint passes up its value; an end, a cut or a bad byte finishes the replay.
CReplayReader::Step CReplayReader::Next(TickInput* input, std::uint32_t* checkpoint) {
  if (!m_file) return Step::kDone;
  if (m_repeatsLeft > 0) {
    --m_repeatsLeft;
    ++m_handedOut;
    *input = m_current;
    return Step::kTick;
  }
  switch (Decode(input, checkpoint)) {
    case Item::kTick:
      // Never more than the scan counted, whatever the file holds by now.
      if (m_handedOut == m_ticks) break;
      ++m_handedOut;
      return Step::kTick;
    case Item::kCheckpoint:
      return Step::kCheckpoint;
    case Item::kEnd:
    case Item::kCut:
    case Item::kBad:
      break;
  }
  return Step::kDone;
}

}  // namespace replay
