// The kept count's file format: a magic, the count's words and a CRC-32.
#include "kept_count_format.h"

#include <cstring>

#include "crc32.h"
#include "settings.h"

namespace {

// Turns a KeptCount into a fixed little-endian image and back, touching neither files nor the live
// count. Encoding writes the CRC last because it covers all the bytes before it. Decoding checks
// size, magic and CRC before it reads a field.
constexpr char Magic[] = "QUIBCNT2";
constexpr char FirstMagic[] = "QUIBCNT1";
constexpr uint32_t MagicLength = 8;
constexpr uint32_t CheckedLength = KeptCountFileSize - 4;
constexpr uint32_t FirstCheckedLength = KeptCountFirstFormSize - 4;
// 8 bytes of magic, six words and the 8-byte moment: 8 + 24 + 8 = 40.
constexpr uint32_t PlaceOffset = 40;

void PutWord(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetWord(const uint8_t* at) {
  uint32_t value = 0;
  // Widened before the shift: a byte of 0x80 or more, promoted to int, would reach the sign bit at
  // 24.
  for (int i = 0; i < 4; ++i) value |= uint32_t{at[i]} << (8 * i);
  return value;
}

}  // namespace

void EncodeKeptCount(const KeptCount& kept, uint8_t out[KeptCountFileSize]) {
  std::memcpy(out, Magic, MagicLength);
  // The order is the file's layout; DecodeKeptCount reads the same offsets.
  const uint32_t words[] = {kept.state, kept.direction, kept.target, kept.lastSetTime, kept.timeSelector,
                            kept.elapsed};
  uint8_t* at = out + MagicLength;
  for (uint32_t word : words) {
    PutWord(at, word);
    at += 4;
  }
  uint64_t moment = static_cast<uint64_t>(kept.zeroMoment);
  PutWord(at, static_cast<uint32_t>(moment));
  PutWord(at + 4, static_cast<uint32_t>(moment >> 32));
  for (uint32_t i = 0; i < KeptPlaceWords; ++i) PutWord(out + PlaceOffset + 4 * i, static_cast<uint32_t>(kept.place[i]));
  PutWord(out + CheckedLength, Crc32(0, out, CheckedLength));
}

bool DecodeKeptCount(const uint8_t* bytes, uint32_t size, KeptCount* kept) {
  // Size is compared first, so memcmp never reads beyond a short input.
  bool first = size == KeptCountFirstFormSize && std::memcmp(bytes, FirstMagic, MagicLength) == 0;
  if (!first && (size != KeptCountFileSize || std::memcmp(bytes, Magic, MagicLength) != 0)) return false;
  uint32_t checked = first ? FirstCheckedLength : CheckedLength;
  if (GetWord(bytes + checked) != Crc32(0, bytes, checked)) return false;
  const uint8_t* at = bytes + MagicLength;
  KeptCount read{};
  read.state = GetWord(at);
  read.direction = GetWord(at + 4);
  read.target = GetWord(at + 8);
  read.lastSetTime = GetWord(at + 12);
  read.timeSelector = GetWord(at + 16);
  read.elapsed = GetWord(at + 20);
  uint64_t moment = GetWord(at + 24) | uint64_t{GetWord(at + 28)} << 32;
  read.zeroMoment = static_cast<int64_t>(moment);
  // In the earlier form byte 40 holds the CRC, so the place stays 0s, which PlaceWindowAt ignores
  // as an empty rectangle.
  for (uint32_t i = 0; i < KeptPlaceWords && !first; ++i)
    read.place[i] = static_cast<int32_t>(GetWord(bytes + PlaceOffset + 4 * i));
  // A matching CRC does not limit the values, and RestoreCount stores the direction unchecked.
  if (read.state > KeptRunning || read.direction > CountDown) return false;
  *kept = read;
  return true;
}
