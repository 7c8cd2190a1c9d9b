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

inline uint32_t LittleEndianWord(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
}  // namespace crc32_detail

// previous is 0 to begin, or the result over the bytes before these. One byte a step: for
// small records.
inline uint32_t Crc32(uint32_t previous, const void* bytes, uint32_t size) {
  const auto* p = static_cast<const uint8_t*>(bytes);
  uint32_t crc = ~previous;
  for (uint32_t i = 0; i < size; i++) crc = crc32_detail::Table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// The tables of slice-by-8, for whole files: slice k gives the CRC of a byte followed by k
// zero bytes, so that eight bytes are taken in one step of eight look-ups. Slice 0 is the
// bytewise table; the caller has all of them made at run time (FillCrc32Slices), since 7 KB
// more of constants would be a tenth of a program that checks only a small record.
using Crc32Slices = std::array<std::array<uint32_t, 256>, 8>;

inline void FillCrc32Slices(Crc32Slices& slices) {
  // Slice 0 is made here too, so that a program that only checks whole files carries no
  // table of constants.
  for (uint32_t n = 0; n < 256; n++) {
    uint32_t c = n;
    for (int k = 0; k < 8; k++) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    slices[0][n] = c;
  }
  for (uint32_t n = 0; n < 256; n++)
    for (int k = 1; k < 8; k++) slices[k][n] = (slices[k - 1][n] >> 8) ^ slices[0][slices[k - 1][n] & 0xFF];
}

// The same CRC as Crc32, eight bytes a step.
inline uint32_t Crc32BySlices(const Crc32Slices& slices, uint32_t previous, const void* bytes, uint32_t size) {
  const auto* p = static_cast<const uint8_t*>(bytes);
  uint32_t crc = ~previous;
  for (; size >= 8; size -= 8, p += 8) {
    uint32_t low = crc ^ crc32_detail::LittleEndianWord(p);
    uint32_t high = crc32_detail::LittleEndianWord(p + 4);
    crc = slices[7][low & 0xFF] ^ slices[6][(low >> 8) & 0xFF] ^ slices[5][(low >> 16) & 0xFF] ^
          slices[4][low >> 24] ^ slices[3][high & 0xFF] ^ slices[2][(high >> 8) & 0xFF] ^
          slices[1][(high >> 16) & 0xFF] ^ slices[0][high >> 24];
  }
  for (; size > 0; size--, p++) crc = slices[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
  return ~crc;
}
