/*
 * Implements the FileAccess callbacks over a byte vector, with the MemoryFile itself as the
 * context. Reads and writes share one Position, as with a real file handle.
 */
#include "setup/format/memory_file.h"

#include <cstring>

static uint32_t MemoryRead(void* context, void* buffer, uint32_t size) {
  MemoryFile* file = static_cast<MemoryFile*>(context);
  // A seek may put Position past the end; without this test the subtraction below would wrap
  // around.
  if (file->Position >= file->Bytes.size()) return 0;
  uint32_t available = static_cast<uint32_t>(file->Bytes.size()) - file->Position;
  uint32_t count = size < available ? size : available;
  std::memcpy(buffer, file->Bytes.data() + file->Position, count);
  file->Position += count;
  return count;
}

static bool MemoryWrite(void* context, const void* data, uint32_t size) {
  MemoryFile* file = static_cast<MemoryFile*>(context);
  // Added in 64 bits, since Position plus size can exceed 32 bits.
  uint64_t end = uint64_t(file->Position) + size;
  bool whole = end <= file->WriteLimit;
  if (!whole) {  // as a full disk does: what fits is written
    if (file->Position >= file->WriteLimit) return false;
    end = file->WriteLimit;
    // With WriteLimit 10, Position 8 and size 5, two bytes are written, Position becomes 10 and
    // the result is false.
    size = static_cast<uint32_t>(end - file->Position);
  }
  if (end > file->Bytes.size()) file->Bytes.resize(end);  // a gap reads as zeros
  if (size != 0) std::memcpy(file->Bytes.data() + file->Position, data, size);
  file->Position = static_cast<uint32_t>(end);
  return whole;
}

static bool MemorySeek(void* context, uint32_t offset) {
  static_cast<MemoryFile*>(context)->Position = offset;
  return true;
}

static bool MemoryTruncate(void* context) {
  MemoryFile* file = static_cast<MemoryFile*>(context);
  // When Position lies past the end, this extends the file with zeros.
  file->Bytes.resize(file->Position);
  return true;
}

FileAccess MemoryFileAccess(MemoryFile* file) {
  // The result holds a plain pointer to file, which must outlive it.
  return FileAccess{file, MemoryRead, MemoryWrite, MemorySeek, MemoryTruncate};
}
