// Files of the data folder: their paths, and writing one whole or not at all.
#include "data_file.h"

#include "folders.h"
#include "platform.h"
#include "text.h"

uint32_t ReadUpTo(PlatformFile file, uint8_t* bytes, uint32_t size) {
  uint32_t got = 0;
  // A read may bring fewer bytes than asked, so reading goes on until size is reached or a read
  // brings nothing.
  for (uint32_t part; got < size && (part = PlatformReadFile(file, bytes + got, size - got)) != 0;) got += part;
  return got;
}

// Adds no separator, since gFolders.Data already ends in a backslash.
void DataFilePath(const char* name, char* path) {
  CopyText(gFolders.Data, path);
  AppendText(path, name);
}

PlatformFile OpenDataFile(const char* name, bool* held) {
  char path[DataFilePathCapacity];
  DataFilePath(name, path);
  for (uint32_t attempt = 1;; ++attempt) {
    PlatformFile file = PlatformOpenFile(path, FileReadShared);
    *held = file == nullptr && PlatformFileExists(path);
    // A missing file returns at once; only a held one is waited for, at most nine pauses of 50 ms,
    // or 450 ms.
    if (!*held || attempt == ReplaceAttempts) return file;
    PlatformPause(ReplacePauseMs);
  }
}

bool ReplaceDataFile(const char* name, const char* temporary, const void* bytes, uint32_t size) {
  char temporaryPath[DataFilePathCapacity];
  char finalPath[DataFilePathCapacity];
  DataFilePath(temporary, temporaryPath);
  DataFilePath(name, finalPath);
  PlatformFile file = PlatformOpenFile(temporaryPath, FileCreate);
  if (file == nullptr) return false;
  bool written = PlatformWriteFile(file, bytes, size);
  // Closed before the move, as Windows may refuse to move a file that is still open.
  PlatformCloseFile(file);
  // A failed write skips the moves and goes straight to deleting the temporary file.
  for (uint32_t attempt = 1; written; ++attempt) {
    if (PlatformReplaceFile(temporaryPath, finalPath)) return true;
    if (attempt == ReplaceAttempts) break;
    PlatformPause(ReplacePauseMs);
  }
  (void)PlatformDeleteFile(temporaryPath);
  return false;
}
