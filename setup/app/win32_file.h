// The Win32 side of the formats' file seam: a FileAccess over an open file handle.
#pragma once
#include <windows.h>
#include "setup/format/file_access.h"

// The handle is stored in the context pointer itself; it must stay open while used.
FileAccess HandleFileAccess(HANDLE file);
// Creates path for reading and writing, shared with nobody, replacing a file of that
// name; INVALID_HANDLE_VALUE on failure.
HANDLE CreateNewFile(const char* path);
// Opens path for reading and writing, shared with nobody; INVALID_HANDLE_VALUE on failure.
HANDLE OpenExclusive(const char* path, DWORD creation);
// The file's size, or 0xFFFFFFFF when it cannot be taken or is 4 GB or larger.
uint32_t FileSize32(HANDLE file);
