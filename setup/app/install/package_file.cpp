#include <windows.h>
#include "install/package_file.h"
#include "bounded_text.h"
#include "folders.h"
#include "report.h"
#include "text_forms.h"
#include "win32_file.h"
#include "setup/format/names.h"
#include "setup/format/package_integrity.h"
#include "common/text.h"
#include "common/wide.h"

namespace {

// The first "*.INA" of the setup folder whose name really ends in ".INA" (the listing
// also matches longer extensions through short names).
bool FindPackageFile(const char* setupFolder, char* path) {
  char pattern[PathSize];
  if (!JoinPath(pattern, setupFolder, "*.INA")) return false;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(Wide(pattern), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  bool taken = false;
  do {
    char name[PathSize];
    bool isFile = !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    uint32_t length = isFile && WideToUtf8(found.cFileName, name, PathSize) ? TextLength(name) : 0;
    if (length > 4 && SameNameIgnoringCase(name + length - 4, ".INA")) taken = JoinPath(path, setupFolder, name);
  } while (!taken && FindNextFileW(search, &found));
  FindClose(search);
  return taken;
}

HANDLE OpenPackageFile(const char* path) {
  return OpenPath(path, GENERIC_READ, 0, OPEN_EXISTING, FILE_FLAG_WRITE_THROUGH | FILE_FLAG_RANDOM_ACCESS);
}

}  // namespace

uint32_t ReadPackage(const char* setupFolder, PreparedInstall& prepared, char* detail) {
  detail[0] = 0;
  char path[PathSize];
  if (!FindPackageFile(setupFolder, path)) return PackageNotFound;
  prepared.PackageFile = OpenPackageFile(path);
  if (prepared.PackageFile == INVALID_HANDLE_VALUE) {
    Sleep(3000);
    prepared.PackageFile = OpenPackageFile(path);
    if (prepared.PackageFile == INVALID_HANDLE_VALUE) return PackageNotOpened;
  }
  FileAccess file = HandleFileAccess(prepared.PackageFile);
  if (CheckPackageIntegrity(file) == PackageIntegrity::Damaged) return DamagedPackage;
  uint32_t result = ReadPackageHead(file, &prepared.Package);
  if (result == PackageOk) result = ReadPackageBodies(file, &prepared.Package, nullptr, nullptr, nullptr);
  if (result != PackageOk) {
    BoundedCopy(detail, PathSize, PackageResultText(result));
    return BadPackage;
  }
  const PackageInfo& package = prepared.Package;
  bool whole = AnsiToUtf8(package.ProgramName, prepared.ProgramName, PathSize) &&
               AnsiToUtf8(package.Header.LogName, prepared.LogName, PathSize);
  for (uint32_t i = 0; i < package.Header.FileCount; ++i)
    whole = AnsiToUtf8(package.FileNames[i], prepared.FileNames[i], PathSize) && whole;
  if (!whole) {
    BoundedCopy(detail, PathSize, PackageResultText(PackageNameTooLong));
    return BadPackage;
  }
  prepared.TransferBuffer = static_cast<uint8_t*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, TransferBufferSize));
  if (!prepared.TransferBuffer) return OutOfMemory;
  return 0;
}

bool ReadPackageBody(HANDLE file, const PackageInfo& package, uint32_t index, uint8_t* buffer) {
  FileAccess access = HandleFileAccess(file);
  uint32_t size = package.BodySizes[index];
  return size <= TransferBufferSize && access.Seek(access.Context, package.BodyOffsets[index]) &&
         ReadExact(access, buffer, size);
}
