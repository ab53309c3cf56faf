// Writes a few replays of every shape into a folder, as seeds for the reader's fuzzer: a still
// run, a busy one, one cut short, one with checks.
#include <cstdio>
#include <string>

#include "replay/replay_writer.h"

namespace {
void WriteSeed(const std::string& path, int ticks, int busy, bool finish) {
  replay::CReplayWriter writer;
  replay::Header header;
  header.startState = 12;
  if (!writer.Open(path.c_str(), header)) return;
  for (int tick = 1; tick <= ticks; ++tick) {
    replay::TickInput input;
    input.levels = static_cast<std::uint8_t>(busy ? (tick / busy) % 256 : 0);
    input.pointerX = static_cast<std::int16_t>(busy ? tick * 7 % 700 - 30 : 320);
    input.pointerY = static_cast<std::int16_t>(busy ? tick * 3 % 500 : 240);
    writer.AddTick(input);
    if (tick % replay::kTicksBetweenCheckpoints == 0) writer.AddCheckpoint(tick * 2654435761u);
  }
  if (finish) writer.Finish(replay::Outcome::kShipLost, ticks, 0xABCDEF);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string folder = argv[1];
  WriteSeed(folder + "/still", 300, 0, true);
  WriteSeed(folder + "/busy", 200, 3, true);
  WriteSeed(folder + "/cut", 100, 5, false);
  WriteSeed(folder + "/short", 3, 1, true);
  return 0;
}
