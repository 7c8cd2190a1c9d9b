// Files of the data folder by name, and their safe replacement.
#pragma once
#include <cstdint>

#include "platform.h"
#include "settings.h"

// Room for the data folder and a file name of up to 31 characters.
constexpr uint32_t DataFilePathCapacity = PathWidth + 32;

// Reads up to size bytes of the open file into bytes; returns how many it holds.
uint32_t ReadUpTo(PlatformFile file, uint8_t* bytes, uint32_t size);
// path (DataFilePathCapacity bytes) = the data folder + name.
void DataFilePath(const char* name, char* path);
// How often the move over a data file, or its opening, is tried, and the pause between
// tries: another program (a virus scanner, a backup, the search indexer) may hold the file
// for a moment.
constexpr uint32_t ReplaceAttempts = 10;
constexpr uint32_t ReplacePauseMs = 50;

// Opens the data folder's file name for reading, others reading alongside, trying again
// as ReplaceDataFile does while the file is there but held elsewhere. nullptr when it
// could not be opened: *held then says whether the file is there all the same.
PlatformFile OpenDataFile(const char* name, bool* held);

// Writes bytes as the data folder's file name through a new file named temporary in the
// same folder, which is then moved over it, trying the move again while the file is
// held elsewhere: a failed write leaves the old file whole and no temporary file behind.
// Returns whether the file was replaced.
bool ReplaceDataFile(const char* name, const char* temporary, const void* bytes, uint32_t size);
