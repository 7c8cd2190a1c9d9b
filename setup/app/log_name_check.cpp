/*
 * Looks in the open catalog for a package with another key but the same log name, and if there is
 * one builds the message that refuses the install. The other program's name comes from its own
 * uninstall log, since the search yields just the catalog record.
 */
#include <windows.h>
#include "log_name_check.h"
#include "setup_state.h"
#include "bounded_text.h"
#include "folders.h"
#include "report.h"
#include "win32_file.h"
#include "setup/format/catalog.h"
#include "setup/format/uninstall_log.h"

namespace {

// The program name in the uninstall log of record; the key when the log cannot be read.
void OwnerName(const CatalogRecord& record, char* name) {
  // Set first, so that each early return below leaves a usable name.
  JoinPath(name, "the program of key ", record.Key);
  char path[PathSize];
  if (!JoinPath(path, State.CatalogFolder, "\\", record.LogName) ||
      !BoundedAppend(path, PathSize, UninstallLogExtension))
    return;
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  // Static, so it takes no stack; OwnerName must therefore not run on two threads at once.
  static UninstallLog log;
  if (ReadUninstallLog(HandleFileAccess(file), &log) == LogOk) BoundedCopy(name, PathSize, log.ProgramName);
  CloseHandle(file);
}

}  // namespace

uint32_t CheckLogNameFree(char* message) {
  message[0] = 0;
  // Without an open catalog there is nothing to compare with, and the name counts as free.
  if (State.CatalogFile == INVALID_HANDLE_VALUE) return 0;
  const PackageHeader& header = State.Package.Header;
  CatalogRecord owner;
  // The package's own key is passed so that installing it again over itself is no conflict.
  if (!FindOtherOwnerOfLogName(HandleFileAccess(State.CatalogFile), header.Key, header.LogName, &owner))
    return 0;
  char name[PathSize];
  OwnerName(owner, name);
  JoinPath(message, "Install Error; ", State.Package.ProgramName, " cannot be installed beside ");
  BoundedAppend(message, PathSize, name);
  BoundedAppend(message, PathSize, ": both keep their uninstall file as ");
  BoundedAppend(message, PathSize, header.LogName);
  BoundedAppend(message, PathSize, UninstallLogExtension);
  BoundedAppend(message, PathSize, ". Please uninstall ");
  BoundedAppend(message, PathSize, name);
  BoundedAppend(message, PathSize, " first.");
  return LogNameTaken;
}
