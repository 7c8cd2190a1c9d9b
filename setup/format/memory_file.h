// A file held in memory behind the FileAccess seam.
#pragma once
#include <cstdint>
#include <vector>
#include "setup/format/file_access.h"

struct MemoryFile {
  std::vector<uint8_t> Bytes;
  uint32_t Position = 0;
  // When set, the file cannot grow past this size: a write beyond it writes what fits
  // and fails, as on a full disk.
  uint32_t WriteLimit = UINT32_MAX;
};

FileAccess MemoryFileAccess(MemoryFile* file);
