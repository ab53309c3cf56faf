// The replay reader fed whatever libFuzzer makes up: every input is opened, and whatever opens is
// played to its end. A crash, a hang, a leak or undefined behaviour is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "replay/replay_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;  // fmemopen takes no empty buffer; the table test has the empty file
  std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  if (!file) return 0;
  replay::CReplayReader reader;
  if (reader.Open(file) == replay::CReplayReader::Status::kUnreadable) return 0;
  replay::TickInput input;
  std::uint32_t checkpoint = 0;
  std::uint32_t ticks = 0;
  while (reader.Next(&input, &checkpoint) != replay::CReplayReader::Step::kDone) {
    if (input.levels == 0xFF) ++ticks;  // something to keep the loop from being dropped
  }
  return static_cast<int>(ticks & 0);
}
