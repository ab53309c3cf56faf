/*
 * Feeds numbers to FNV-1a a byte at a time, lowest byte first; a float goes in as its 32-bit
 * pattern, widened to eight bytes.
 */
#include "platform/digest.h"

#include <cstring>

namespace platform {
namespace {
constexpr std::uint64_t kPrime = 0x100000001B3ull;  // the 64-bit FNV prime
}  // namespace

void CDigest::Add(std::uint64_t value) {
  for (int i = 0; i < 8; ++i) {
    m_hash ^= (value >> (8 * i)) & 0xFF;
    m_hash *= kPrime;
  }
}

void CDigest::Add(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  Add(static_cast<std::uint64_t>(bits));
}

}  // namespace platform
