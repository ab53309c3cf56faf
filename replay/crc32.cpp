/*
 * Folds each added byte into the running state through a 256-entry table that the constexpr
 * constructor fills at compile time.
 */
#include "replay/crc32.h"

namespace replay {
namespace {
constexpr std::uint32_t kPolynomial = 0xEDB88320u;

struct Table {
  std::uint32_t entries[256];
  constexpr Table() : entries() {
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t value = i;
      for (int bit = 0; bit < 8; ++bit) value = (value & 1u) ? (value >> 1) ^ kPolynomial : value >> 1;
      entries[i] = value;
    }
  }
};
constexpr Table kTable;
}  // namespace

void CCrc32::Add(const std::uint8_t* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    // The low byte of the state xored with the input byte picks the entry, and the state's upper
    // three bytes shift down into it.
    m_state = kTable.entries[(m_state ^ bytes[i]) & 0xFFu] ^ (m_state >> 8);
  }
}

}  // namespace replay
