// The Win32 side of the formats' file seam, and the safe writes: a file written whole as
// a new file and flushed, then moved over the one it replaces.
#pragma once
#include <windows.h>
#include "setup/format/file_access.h"

// The file functions Setup calls, for its UTF-8 paths; each calls the wide function.
HANDLE OpenPath(const char* path, DWORD access, DWORD share, DWORD creation, DWORD flags);
bool DeletePath(const char* path);
bool MakeFolder(const char* path);
bool RemoveFolder(const char* path);
DWORD PathAttributes(const char* path);

// The handle is stored in the context pointer itself; it must stay open while used.
FileAccess HandleFileAccess(HANDLE file);
// Creates path for reading and writing, shared with nobody, replacing a file of that
// name; INVALID_HANDLE_VALUE on failure.
HANDLE CreateNewFile(const char* path);
// Opens path for reading and writing, shared with nobody; INVALID_HANDLE_VALUE on failure.
HANDLE OpenExclusive(const char* path, DWORD creation);
// The file's size, or 0xFFFFFFFF when it cannot be taken or is 4 GB or larger.
uint32_t FileSize32(HANDLE file);

// What writes the content of a new file into it; false (with the Windows error set) when
// it could not.
using FileFiller = bool (*)(HANDLE file, void* context);
// Creates path anew and lets fill write it, keeping it open in *open. Returns 0, or the
// Windows error of the failure, after which the file is deleted.
DWORD WriteOpenFile(const char* path, FileFiller fill, void* context, HANDLE* open);
// Flushes and closes the file written by WriteOpenFile; on a failure it is deleted.
DWORD FlushAndClose(const char* path, HANDLE* open);
// Writes path anew with fill, flushes and closes it. Returns 0, or the Windows error of
// the first failure, after which the file is deleted.
DWORD WriteFlushedFile(const char* path, FileFiller fill, void* context);
// Moves source over target, replacing it, through to the disk.
bool MoveIntoPlace(const char* source, const char* target);
