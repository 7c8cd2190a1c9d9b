// The CRC-32 of zlib (reflected polynomial 0xEDB88320), for the checks of both programs'
// files. Header-only and platform-neutral.
#pragma once
#include <array>
#include <cstdint>

namespace crc32_detail {
constexpr std::array<uint32_t, 256> MakeTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; n++) {
    uint32_t c = n;
    for (int k = 0; k < 8; k++) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
inline constexpr std::array<uint32_t, 256> Table = MakeTable();
}  // namespace crc32_detail

// previous is 0 to begin, or the result over the bytes before these.
inline uint32_t Crc32(uint32_t previous, const void* bytes, uint32_t size) {
  const auto* p = static_cast<const uint8_t*>(bytes);
  uint32_t crc = ~previous;
  for (uint32_t i = 0; i < size; i++) crc = crc32_detail::Table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}
