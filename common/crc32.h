// The CRC-32 of zlib (reflected polynomial 0xEDB88320), for the checks of both programs'
// files. Header-only and platform-neutral.
#pragma once
#include <array>
#include <cstdint>

namespace crc32_detail {
constexpr uint32_t Polynomial = 0xEDB88320u;

// The CRC register after one byte's eight bits.
constexpr uint32_t ByteStep(uint32_t crc) {
  for (int k = 0; k < 8; k++) crc = (crc & 1) != 0 ? Polynomial ^ (crc >> 1) : crc >> 1;
  return crc;
}

inline uint32_t LittleEndianWord(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
}  // namespace crc32_detail

// previous is 0 to begin, or the result over the bytes before these. One bit a step, with
// no table: for small records, whose few thousand steps take microseconds, where a table
// of constants would take a kilobyte of the program.
inline uint32_t Crc32(uint32_t previous, const void* bytes, uint32_t size) {
  const auto* p = static_cast<const uint8_t*>(bytes);
  uint32_t crc = ~previous;
  for (uint32_t i = 0; i < size; i++) crc = crc32_detail::ByteStep(crc ^ p[i]);
  return ~crc;
}

// The tables of slice-by-8, for whole files: slice k gives the CRC of a byte followed by k
// zero bytes, so that eight bytes are taken in one step of eight look-ups. Slice 0 is the
// bytewise table. The caller has them made at run time (FillCrc32Slices), since 8 KB of
// constants would be a tenth of a program.
using Crc32Slices = std::array<std::array<uint32_t, 256>, 8>;

inline void FillCrc32Slices(Crc32Slices& slices) {
  for (uint32_t n = 0; n < 256; n++) slices[0][n] = crc32_detail::ByteStep(n);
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
