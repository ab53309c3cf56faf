#pragma once

#include <cstddef>
#include <cstdint>

namespace replay {

// The CRC-32 of zip and PNG (reflected polynomial 0xEDB88320), computed as bytes arrive: any
// burst of errors up to 32 bits long in a replay is caught.
class CCrc32 {
 public:
  void Add(const std::uint8_t* bytes, std::size_t count);
  void Add(std::uint8_t byte) { Add(&byte, 1); }
  std::uint32_t Value() const { return ~m_state; }

 private:
  std::uint32_t m_state = 0xFFFFFFFFu;
};

}  // namespace replay
