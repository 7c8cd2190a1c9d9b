// An in-memory stand-in for the core's file seam: folders, files and open handles with
// the Win32 sharing rules the core relies on, plus a disk that can run full.
#pragma once
#include <cstdint>
#include <string>

// Forgets every file and folder and closes every handle.
void ResetMemoryFiles();
void AddMemoryFolder(const std::string& folder);
// After this many more bytes are written, every write fails (a full disk); ~0u never.
extern uint32_t MemoryBytesBeforeDiskFull;
// Files created so far (FileCreate opens that succeeded).
extern uint32_t MemoryFilesCreated;
// A path that can be created but never opened for reading ("" none).
extern std::string MemoryUnreadablePath;
