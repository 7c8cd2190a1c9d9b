/*
 * Carries the formats' file operations and Setup's path operations over to Win32. A new file
 * passes through creation, filling, flushing and closing, and a failure on the way deletes it and
 * yields a nonzero error. Replacing an existing file is a separate last move, so the old one stays
 * whole until the new one is on the disk.
 */
#include "win32_file.h"
#include "test_seam.h"
#include "common/wide.h"

namespace {

HANDLE HandleOf(void* context) {
  return static_cast<HANDLE>(context);
}

uint32_t ReadHandle(void* context, void* buffer, uint32_t size) {
  uint32_t total = 0;
  auto* bytes = static_cast<uint8_t*>(buffer);
  while (total < size) {
    DWORD got = 0;
    // A successful read of 0 bytes is the end of the file. An error ends the loop too, so the
    // caller sees either only as a count below size.
    if (!ReadFile(HandleOf(context), bytes + total, size - total, &got, nullptr) || got == 0) break;
    total += got;
  }
  return total;
}

bool WriteHandle(void* context, const void* data, uint32_t size) {
  uint32_t total = 0;
  auto* bytes = static_cast<const uint8_t*>(data);
  // When the test seam grants less than size, say 60 of 100 bytes, those 60 are written and the
  // call then fails as on a full disk.
  uint32_t room = DiskRoomForTest(HandleOf(context), size);
  while (total < room) {
    DWORD put = 0;
    if (!WriteFile(HandleOf(context), bytes + total, room - total, &put, nullptr) || put == 0)
      return false;
    total += put;
  }
  if (total < size) SetLastError(ERROR_DISK_FULL);
  return total == size;
}

bool SeekHandle(void* context, uint32_t offset) {
  LARGE_INTEGER distance;
  // The 64-bit distance keeps offsets from 0x80000000 up positive.
  distance.QuadPart = offset;
  return SetFilePointerEx(HandleOf(context), distance, nullptr, FILE_BEGIN) != 0;
}

bool TruncateHandle(void* context) {
  // The file is cut at its current position, so a seek to the wanted length comes first.
  return SetEndOfFile(HandleOf(context)) != 0;
}

}  // namespace

HANDLE OpenPath(const char* path, DWORD access, DWORD share, DWORD creation, DWORD flags) {
  return CreateFileW(Wide(path), access, share, nullptr, creation, flags, nullptr);
}

bool DeletePath(const char* path) {
  return DeleteFileW(Wide(path)) != 0;
}

bool MakeFolder(const char* path) {
  return CreateDirectoryW(Wide(path), nullptr) != 0;
}

bool RemoveFolder(const char* path) {
  return RemoveDirectoryW(Wide(path)) != 0;
}

DWORD PathAttributes(const char* path) {
  return GetFileAttributesW(Wide(path));
}

FileAccess HandleFileAccess(HANDLE file) {
  return FileAccess{file, ReadHandle, WriteHandle, SeekHandle, TruncateHandle};
}

HANDLE CreateNewFile(const char* path) {
  return OpenPath(path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
}

HANDLE OpenExclusive(const char* path, DWORD creation) {
  return OpenPath(path, GENERIC_READ | GENERIC_WRITE, 0, creation, FILE_ATTRIBUTE_NORMAL);
}

uint32_t FileSize32(HANDLE file) {
  LARGE_INTEGER size;
  // A size of exactly 0xFFFFFFFF is refused as well, so that value never stands for a real size.
  if (!GetFileSizeEx(file, &size) || size.QuadPart >= 0xFFFFFFFFLL) return 0xFFFFFFFFu;
  return static_cast<uint32_t>(size.QuadPart);
}

DWORD WriteOpenFile(const char* path, FileFiller fill, void* context, HANDLE* open) {
  *open = CreateNewFile(path);
  if (*open == INVALID_HANDLE_VALUE) return GetLastError();
  PassStep("create", path);
  if (fill(*open, context)) {
    PassStep("filled", path);
    return 0;
  }
  // The error is taken before the clean-up calls can change it, and the handle is closed before
  // the delete, which the unshared open file would block.
  DWORD error = GetLastError();
  CloseHandle(*open);
  *open = INVALID_HANDLE_VALUE;
  (void)DeletePath(path);
  // A fill that failed without setting an error must not return 0, which means success.
  return error ? error : ERROR_WRITE_FAULT;
}

DWORD FlushAndClose(const char* path, HANDLE* open) {
  bool flushed = FlushFileBuffers(*open) != 0;
  DWORD error = flushed ? 0 : GetLastError();
  // CloseHandle stands first so that the handle is closed even after a failed flush.
  flushed = CloseHandle(*open) && flushed;
  *open = INVALID_HANDLE_VALUE;
  if (flushed) {
    PassStep("written", path);
    return 0;
  }
  (void)DeletePath(path);
  return error ? error : ERROR_WRITE_FAULT;
}

DWORD WriteFlushedFile(const char* path, FileFiller fill, void* context) {
  HANDLE open;
  DWORD error = WriteOpenFile(path, fill, context, &open);
  return error ? error : FlushAndClose(path, &open);
}

bool MoveIntoPlace(const char* source, const char* target) {
  // Without MOVEFILE_COPY_ALLOWED the move fails between volumes, so source and target must lie on
  // the same one.
  return MoveFileExW(Wide(source), Wide(target), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
