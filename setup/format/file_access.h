// The one seam through which the installer's formats reach an open file. Setup supplies
// the Win32 side over a file handle; tests, fuzzers and the package builder use MemoryFile.
#pragma once
#include <cstdint>

struct FileAccess {
  void* Context;
  // Reads up to size bytes at the current position; returns how many were read
  // (fewer only at the end of the file or on a failure).
  uint32_t (*Read)(void* context, void* buffer, uint32_t size);
  // Writes size bytes at the current position; true only when all were written.
  bool (*Write)(void* context, const void* data, uint32_t size);
  // Moves the position to offset bytes from the start of the file.
  bool (*Seek)(void* context, uint32_t offset);
  // Ends the file at the current position.
  bool (*Truncate)(void* context);
};

// True only when exactly size bytes were read.
bool ReadExact(const FileAccess& file, void* buffer, uint32_t size);
bool ReadWord16(const FileAccess& file, uint16_t* value);
bool ReadWord32(const FileAccess& file, uint32_t* value);
bool WriteWord16(const FileAccess& file, uint16_t value);
bool WriteWord32(const FileAccess& file, uint32_t value);
bool WriteText(const FileAccess& file, const char* text);  // without its terminator

// The length of text, counting at most limit bytes.
uint32_t BoundedTextLength(const char* text, uint32_t limit);

// Little-endian fields inside a block already read.
uint32_t LoadWord32(const uint8_t* bytes);
void StoreWord32(uint8_t* bytes, uint32_t value);
