#include <windows.h>
#include "log_file.h"
#include "bounded_text.h"
#include "catalog_file.h"
#include "text_forms.h"
#include "win32_file.h"
#include "setup/format/names.h"
#include "common/utf8.h"
#include "common/wide.h"

namespace {

// text (ANSI, in a 600-byte field) turned into UTF-8 in place; false, with the field
// empty, when it does not fit whole.
bool TurnToUtf8(char* text) {
  char turned[PathSize];
  bool whole = AnsiToUtf8(text, turned, PathSize);
  BoundedCopy(text, PathSize, turned);
  return whole;
}

uint32_t TurnLogToUtf8(UninstallLog* log) {
  if (!TurnToUtf8(log->ProgramName)) return LogDamaged;
  if (!IsPlainName(log->ProgramName)) return LogProgramNameBad;
  if (log->InstallFolderUtf8[0] != 0 && IsAbsoluteFolderPath(log->InstallFolderUtf8))
    BoundedCopy(log->InstallFolder, PathSize, log->InstallFolderUtf8);
  else if (!TurnToUtf8(log->InstallFolder) || !IsAbsoluteFolderPath(log->InstallFolder))
    return LogInstallFolderBad;
  for (uint32_t i = 0; i < log->FileCount; ++i) (void)TurnToUtf8(log->FileNames[i]);
  RunAtUninstallBlock& run = log->RunAtUninstall;
  if (run.FileLength && !(TurnToUtf8(run.File) && TurnToUtf8(run.Parameters))) run.FileLength = 0;
  RegistryCleanupBlock& cleanup = log->RegistryCleanup;
  if (cleanup.Present && !(TurnToUtf8(cleanup.KeyPath) && TurnToUtf8(cleanup.ValueName))) cleanup.Present = 0;
  return LogOk;
}

}  // namespace

bool LogPathOf(const HeldCatalog& catalog, const char* logName, const char* suffix, char* out) {
  char name[PathSize];
  return AnsiToUtf8(logName, name, PathSize) && AppendTexts(name, UninstallLogExtension, suffix) &&
         CatalogFolderPath(catalog, name, out);
}

uint32_t ReadLogFile(const char* path, UninstallLog* log) {
  HANDLE file = OpenPath(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  if (file == INVALID_HANDLE_VALUE) return LogNotOpened;
  uint32_t result = ReadUninstallLog(HandleFileAccess(file), log);
  CloseHandle(file);
  return result == LogOk ? TurnLogToUtf8(log) : result;
}

void PrepareLogOfInstall(const PackageInfo& package, const char* folder, UninstallLog* log) {
  char ansi[PathSize];
  (void)Utf8ToAnsi(folder, ansi, PathSize);
  PrepareUninstallLog(package, ansi, log);
  if (!IsAscii(folder)) BoundedCopy(log->InstallFolderUtf8, PathSize, folder);
}
