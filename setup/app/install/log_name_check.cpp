#include <windows.h>
#include "install/log_name_check.h"
#include "bounded_text.h"
#include "folders.h"
#include "log_file.h"
#include "report.h"
#include "win32_file.h"
#include "setup/format/catalog.h"
#include "setup/format/uninstall_log.h"

namespace {

// The log of the other package; too large for the stack.
UninstallLog gOwnerLog;

// The program name in the uninstall log of record; the key when the log cannot be read.
void OwnerName(const HeldCatalog& catalog, const CatalogRecord& record, char* name) {
  JoinPath(name, "the program of key ", record.Key);
  char path[PathSize];
  if (LogPathOf(catalog, record.LogName, "", path) && ReadLogFile(path, &gOwnerLog) == LogOk)
    BoundedCopy(name, PathSize, gOwnerLog.ProgramName);
}

}  // namespace

uint32_t CheckLogNameFree(const PreparedInstall& prepared, char* message) {
  message[0] = 0;
  if (prepared.Catalog.File == INVALID_HANDLE_VALUE) return 0;
  const PackageHeader& header = prepared.Package.Header;
  CatalogRecord owner;
  if (!FindOtherOwnerOfLogName(HandleFileAccess(prepared.Catalog.File), header.Key, header.LogName, &owner))
    return 0;
  char name[PathSize];
  OwnerName(prepared.Catalog, owner, name);
  JoinPath(message, "Install Error; ", prepared.ProgramName, " cannot be installed beside ");
  AppendTexts(message, name, ": both keep their uninstall file as ", prepared.LogName);
  AppendTexts(message, UninstallLogExtension, ". Please uninstall ", name);
  BoundedAppend(message, PathSize, " first.");
  return LogNameTaken;
}
