#pragma once

#include <cstdint>

namespace platform {

// FNV-1a over 64 bits, fed a number at a time: small, fast, and a change of a single bit in any
// number shows in the value. It names a state of the world in eight bytes.
class CDigest {
 public:
  void Add(std::uint64_t value);
  void Add(float value);
  void Add(int value) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))); }
  void Add(bool value) { Add(static_cast<std::uint64_t>(value ? 1 : 0)); }
  std::uint64_t Value() const { return m_hash; }

 private:
  std::uint64_t m_hash = 0xCBF29CE484222325ull;  // the FNV offset basis
};

}  // namespace platform
