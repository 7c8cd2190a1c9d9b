// Shared set-up of the core fuzz targets: the in-memory file seam with one folder, a
// clean core, and a check that stops the run when a text has lost its terminator.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>

// One folder serving as data and program folder, with the strings table loaded once.
void PrepareFuzzCore();
// Writes bytes as the data folder's file name.
void PutFuzzFile(const char* name, const uint8_t* bytes, size_t size);
// Reads up to size bytes of the data folder's file name into bytes and returns how many;
// stops the run when the file cannot be opened.
uint32_t TakeFuzzFile(const char* name, uint8_t* bytes, uint32_t size);

inline void RequireTerminated(const char* text, size_t width) {
  if (std::memchr(text, 0, width) == nullptr) std::abort();
}
