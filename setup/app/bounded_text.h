// Appending and copying that never runs past the end of a fixed buffer. Setup builds
// paths and messages from outside input (package, catalog, log, typed folder), so every
// composition goes through these and reports whether the whole text fitted.
#pragma once
#include <cstdint>

// The size of Setup's path and message buffers: 599 characters and the terminator.
constexpr uint32_t PathSize = 600;

// Appends source to the text in destination (a buffer of size bytes). Copies what fits,
// always terminates, and returns false when source had to be cut.
bool BoundedAppend(char* destination, uint32_t size, const char* source);
// Copies source into destination (size bytes) the same way.
bool BoundedCopy(char* destination, uint32_t size, const char* source);
// Appends first, second and third in turn to the text in destination (a buffer of PathSize
// bytes) the same way, and returns false when any of them had to be cut: one call where a
// message is put together from several pieces.
bool AppendTexts(char* destination, const char* first, const char* second, const char* third = "");
// Appends number in decimal (unsigned, up to 4294967295) the same way.
bool BoundedAppendNumber(char* destination, uint32_t size, uint32_t number);
