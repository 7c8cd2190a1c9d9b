#include <windows.h>
#include "uninstall/self_removal.h"
#include "bounded_text.h"
#include "temporary_files.h"
#include "folders.h"
#include "setup/format/catalog.h"
#include "setup/format/command_line.h"
#include "setup/format/names.h"
#include "common/text.h"
#include "common/wide.h"
#include "win32_file.h"

namespace {

// A fresh file in the temporary folder, of a name nobody could have planted, holding a
// copy of the running Setup.
bool CopySetupToTemp(const char* setupFile, char* copy, char* temp) {
  char name[17];
  return TemporaryFolder(temp) && RandomName(name) && JoinPath(copy, temp, "Vostrane-", name) &&
         BoundedAppend(copy, PathSize, ".exe") && CopyFileW(Wide(setupFile), Wide(copy), TRUE);
}

// Deletes path; the ended Setup may hold its image a moment longer.
bool DeleteWithPatience(const char* path) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (DeletePath(path) || GetLastError() == ERROR_FILE_NOT_FOUND) return true;
    Sleep(100);
  }
  return false;
}

}  // namespace

bool IsCatalogFolder(const char* folder) {
  char withSlash[PathSize];
  if (!JoinPath(withSlash, folder, "\\") || !IsAbsoluteFolderPath(withSlash)) return false;
  uint32_t length = TextLength(folder);
  uint32_t nameLength = TextLength(CatalogFolderName);
  return length > nameLength && folder[length - nameLength - 1] == '\\' &&
         SameNameIgnoringCase(folder + length - nameLength, CatalogFolderName);
}

bool StartSelfRemoval(const char* setupFile, const char* catalogFolder) {
  char copy[PathSize];
  char temp[PathSize];
  if (!CopySetupToTemp(setupFile, copy, temp)) return false;
  HANDLE self;
  if (!DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self,
                       SYNCHRONIZE, TRUE, 0)) {
    (void)DeletePath(copy);
    return false;
  }
  char handle[16];
  NumberToText(static_cast<int32_t>(reinterpret_cast<UINT_PTR>(self)), handle);
  char command[3 * PathSize];
  const char* const parts[] = {"\"", copy, "\" ", SelfRemovalSwitch, " ", handle, " \"", catalogFolder, "\""};
  command[0] = 0;
  bool fits = true;
  for (const char* part : parts) fits = BoundedAppend(command, sizeof command, part) && fits;
  wchar_t wideCommand[3 * PathSize];
  Utf8ToUtf16(command, wideCommand, 3 * PathSize);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started = {};
  // The helper's current folder is the temporary folder, so that it never holds the
  // catalog folder it is to remove.
  bool running = fits && CreateProcessW(Wide(copy), wideCommand, nullptr, nullptr, TRUE, 0, nullptr, Wide(temp),
                                        &startup, &started);
  CloseHandle(self);
  if (!running) {
    (void)DeletePath(copy);
    return false;
  }
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return true;
}

void RunSelfRemoval(const char* arguments) {
  char number[PathSize];
  char folder[PathSize];
  arguments = ReadArgument(arguments, number);
  if (!arguments || !ReadArgument(arguments, folder)) return;
  HANDLE setup = reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(TextToNumber(number)));
  // A handle that is not a process this helper inherited fails here, and nothing is deleted.
  if (WaitForSingleObject(setup, INFINITE) != WAIT_OBJECT_0) return;
  CloseHandle(setup);
  if (!IsCatalogFolder(folder)) return;
  char catalog[PathSize];
  char copy[PathSize];
  if (!JoinPath(catalog, folder, "\\", CatalogFileName) || !JoinPath(copy, folder, "\\Setup.exe")) return;
  // A package installed again meanwhile keeps its catalog and Setup's copy.
  if (PathAttributes(catalog) != INVALID_FILE_ATTRIBUTES) return;
  if (DeleteWithPatience(copy) && RemoveFolder(folder)) RemoveEmptyMakerFolder(folder);
}
