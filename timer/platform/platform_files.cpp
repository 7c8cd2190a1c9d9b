// The file side of the core's seam, on the Win32 file API.
#include <windows.h>

#include "platform.h"
#include "wide.h"

namespace {
HANDLE AsHandle(PlatformFile file) { return static_cast<HANDLE>(file); }
}  // namespace

PlatformFile PlatformOpenFile(const char* path, PlatformFileMode mode) {
  DWORD access = GENERIC_READ;
  // Sharing 0 keeps others from opening the file while this handle is open; FileReadShared still
  // admits readers.
  DWORD sharing = 0;
  DWORD creation = OPEN_EXISTING;
  if (mode == FileReadShared) sharing = FILE_SHARE_READ;
  if (mode == FileCreate) {
    access = GENERIC_READ | GENERIC_WRITE;
    // An existing file is emptied as it is opened.
    creation = CREATE_ALWAYS;
  }
  HANDLE file = CreateFileW(Wide(path), access, sharing, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
  return file == INVALID_HANDLE_VALUE ? nullptr : file;
}

// A result of 0 means either the end of the file or a failed read; the caller cannot tell which.
uint32_t PlatformReadFile(PlatformFile file, void* buffer, uint32_t size) {
  DWORD got = 0;
  if (!ReadFile(AsHandle(file), buffer, size, &got, nullptr)) return 0;
  return got;
}

bool PlatformWriteFile(PlatformFile file, const void* buffer, uint32_t size) {
  DWORD written = 0;
  return WriteFile(AsHandle(file), buffer, size, &written, nullptr) && written == size;
}

void PlatformCloseFile(PlatformFile file) {
  // Fails harmlessly on a handle opened for reading only.
  (void)FlushFileBuffers(AsHandle(file));
  CloseHandle(AsHandle(file));
}

bool PlatformReplaceFile(const char* temporary, const char* final) {
  // Without MOVEFILE_COPY_ALLOWED a move to another volume fails, so both paths have to be on the
  // same one. Write-through delays the return until the move has reached the disk.
  return MoveFileExW(Wide(temporary), Wide(final), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool PlatformDeleteFile(const char* path) { return DeleteFileW(Wide(path)) != 0; }

// Also true for a folder, and false when the attributes cannot be read for whatever reason.
bool PlatformFileExists(const char* path) { return GetFileAttributesW(Wide(path)) != INVALID_FILE_ATTRIBUTES; }
