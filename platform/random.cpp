#include "platform/random.h"

#include <cstdint>

namespace platform {
namespace {
// The state the sequence starts from, as if seeded with 1.
constexpr std::uint32_t kInitialState = 1;
std::uint32_t s_state = kInitialState;
}  // namespace

int Rand() {
  s_state = s_state * 1103515245u + 12345u;
  return static_cast<int>((s_state / 65536u) % 32768u);
}

void ResetRand() { s_state = kInitialState; }

}  // namespace platform
