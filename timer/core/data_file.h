// Files of the data folder by name, and their safe replacement.
#pragma once
#include <cstdint>

#include "settings.h"

// Room for the data folder and a file name of up to 31 characters.
constexpr uint32_t DataFilePathCapacity = PathWidth + 32;

// path (DataFilePathCapacity bytes) = the data folder + name.
void DataFilePath(const char* name, char* path);
// Writes bytes as the data folder's file name through a new file named temporary in the
// same folder, which is then moved over it: a failed write leaves the old file whole and
// no temporary file behind. Returns whether the file was replaced.
bool ReplaceDataFile(const char* name, const char* temporary, const void* bytes, uint32_t size);
