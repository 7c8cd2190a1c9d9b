/*
 * Builds whole-or-fail reads, little-endian numbers and text output on the raw FileAccess
 * callbacks. The Word32 file functions go through LoadWord32 and StoreWord32, which also serve
 * blocks already in memory, so both share one byte order.
 */
#include "setup/format/file_access.h"

#include <cstring>

bool ReadExact(const FileAccess& file, void* buffer, uint32_t size) {
  return file.Read(file.Context, buffer, size) == size;
}

bool ReadWord16(const FileAccess& file, uint16_t* value) {
  uint8_t bytes[2];
  // A short read leaves *value unchanged, though the file position may have moved.
  if (!ReadExact(file, bytes, 2)) return false;
  *value = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
  return true;
}

bool ReadWord32(const FileAccess& file, uint32_t* value) {
  uint8_t bytes[4];
  if (!ReadExact(file, bytes, 4)) return false;
  *value = LoadWord32(bytes);
  return true;
}

bool WriteWord16(const FileAccess& file, uint16_t value) {
  const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
  return file.Write(file.Context, bytes, 2);
}

bool WriteWord32(const FileAccess& file, uint32_t value) {
  uint8_t bytes[4];
  StoreWord32(bytes, value);
  return file.Write(file.Context, bytes, 4);
}

bool WriteText(const FileAccess& file, const char* text) {
  return file.Write(file.Context, text, static_cast<uint32_t>(std::strlen(text)));
}

uint32_t BoundedTextLength(const char* text, uint32_t limit) {
  // The search stops at limit, so a fixed-size field that is full and has no zero can be measured
  // too.
  const void* end = std::memchr(text, 0, limit);
  return end != nullptr ? static_cast<uint32_t>(static_cast<const char*>(end) - text) : limit;
}

uint32_t LoadWord32(const uint8_t* bytes) {
  // The top byte is widened to unsigned first, because shifting it as an int could reach the sign
  // bit.
  return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

void StoreWord32(uint8_t* bytes, uint32_t value) {
  // 0x12345678 is stored as 78 56 34 12.
  for (int i = 0; i < 4; i++) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}
