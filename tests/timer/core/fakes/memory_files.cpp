// The file seam in memory, for native tests and the fuzz targets.
#include "memory_files.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform.h"

// Keeps files as byte vectors by path, with folders and open handles in sets beside them, so that
// code using the file seam runs without a disk. A folder must be added before a file in it can be
// opened. Handles hold a path and look the bytes up at each read or write. The sharing, replace
// and delete checks search the open handles, so one left open can block those steps until
// PlatformCloseFile or ResetMemoryFiles.
uint32_t MemoryBytesBeforeDiskFull = ~0u;
uint32_t MemoryFilesCreated = 0;
std::string MemoryUnreadablePath;

namespace {

struct MemoryHandle {
  std::string path;
  size_t position;
  PlatformFileMode mode;
};

std::map<std::string, std::vector<uint8_t>> Files;
std::set<std::string> Folders;
std::set<MemoryHandle*> Handles;

std::string FolderOf(const std::string& path) {
  size_t cut = path.rfind('\\');
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

bool IsOpen(const std::string& path) {
  for (MemoryHandle* handle : Handles) {
    if (handle->path == path) return true;
  }
  return false;
}

// Another handle on the same file allows this one only when both share reading.
bool SharingAllows(const std::string& path, PlatformFileMode mode) {
  for (MemoryHandle* handle : Handles) {
    if (handle->path == path && (handle->mode != FileReadShared || mode != FileReadShared)) return false;
  }
  return true;
}

MemoryHandle* AsHandle(PlatformFile file) { return static_cast<MemoryHandle*>(file); }

}  // namespace

void ResetMemoryFiles() {
  for (MemoryHandle* handle : Handles) delete handle;
  Handles.clear();
  Files.clear();
  Folders.clear();
  MemoryBytesBeforeDiskFull = ~0u;
  MemoryFilesCreated = 0;
  MemoryUnreadablePath.clear();
}

void AddMemoryFolder(const std::string& folder) { Folders.insert(folder); }

PlatformFile PlatformOpenFile(const char* path, PlatformFileMode mode) {
  std::string name = path;
  if (Folders.count(FolderOf(name)) == 0 || !SharingAllows(name, mode)) return nullptr;
  if (mode == FileCreate) {
    // An existing file is emptied by the open itself, not by the first write.
    Files[name].clear();
    MemoryFilesCreated += 1;
  } else if (Files.count(name) == 0 || (mode != FileCreate && name == MemoryUnreadablePath)) {
    return nullptr;
  }
  auto* handle = new MemoryHandle{name, 0, mode};
  Handles.insert(handle);
  return handle;
}

uint32_t PlatformReadFile(PlatformFile file, void* buffer, uint32_t size) {
  MemoryHandle* handle = AsHandle(file);
  const std::vector<uint8_t>& bytes = Files[handle->path];
  // Cannot wrap below zero: while a handle is open, no create, replace or delete of the same path
  // gets through, so the file never shrinks under it.
  size_t available = bytes.size() - handle->position;
  size_t count = size < available ? size : available;
  std::copy(bytes.begin() + static_cast<ptrdiff_t>(handle->position),
            bytes.begin() + static_cast<ptrdiff_t>(handle->position + count), static_cast<uint8_t*>(buffer));
  handle->position += count;
  return static_cast<uint32_t>(count);
}

bool PlatformWriteFile(PlatformFile file, const void* buffer, uint32_t size) {
  MemoryHandle* handle = AsHandle(file);
  if (handle->mode != FileCreate) return false;
  // A write that meets the limit is cut short: with 4 bytes left, a write of 10 stores 4 and
  // returns false.
  uint32_t count = size < MemoryBytesBeforeDiskFull ? size : MemoryBytesBeforeDiskFull;
  if (MemoryBytesBeforeDiskFull != ~0u) MemoryBytesBeforeDiskFull -= count;
  std::vector<uint8_t>& bytes = Files[handle->path];
  const uint8_t* from = static_cast<const uint8_t*>(buffer);
  if (bytes.size() < handle->position + count) bytes.resize(handle->position + count);
  std::copy(from, from + count, bytes.begin() + static_cast<ptrdiff_t>(handle->position));
  handle->position += count;
  return count == size;
}

void PlatformCloseFile(PlatformFile file) {
  Handles.erase(AsHandle(file));
  delete AsHandle(file);
}

bool PlatformReplaceFile(const char* temporary, const char* final) {
  // Both names must be free of open handles, shared readers included.
  if (Files.count(temporary) == 0 || IsOpen(temporary) || IsOpen(final)) return false;
  Files[final] = Files[temporary];
  Files.erase(temporary);
  return true;
}

// A folder is found only when spelled as it was added.
bool PlatformFileExists(const char* path) { return Files.count(path) != 0 || Folders.count(path) != 0; }

bool PlatformDeleteFile(const char* path) {
  if (Files.count(path) == 0 || IsOpen(path)) return false;
  Files.erase(path);
  return true;
}
