// Uninstall mode: removes the package whose key ends the first argument, from its
// catalog record and its uninstall log in Setup's own folder.
#include <windows.h>
#include <shlobj.h>
#include <initializer_list>
#include "setup_state.h"
#include "system_calls.h"
#include "bounded_text.h"
#include "folders.h"
#include "registry_entry.h"
#include "report.h"
#include "run_log.h"
#include "self_removal.h"
#include "test_seam.h"
#include "win32_file.h"
#include "setup/format/catalog.h"
#include "setup/format/names.h"
#include "setup/format/uninstall_log.h"
#include "common/text.h"

namespace {

const char* const GoOn = "Continue with UnInstall";
const char* const Abandon = "Abandon uninstall";

UninstallLog Log;

// An uninstall started without administrator rights (as Windows' list of programs may
// start it) cannot open an all-users catalog for writing: it starts itself again with
// "runas" and the same arguments. True when the elevated copy was started.
bool RestartElevated() {
  auto started = reinterpret_cast<INT_PTR>(CallShellExecute(
      nullptr, "runas", State.SetupFile, CommandArguments(ProcessCommandLine()), nullptr, SW_SHOWNORMAL));
  return started > 32;
}

// Up to 10 attempts with a pause after each failure, then one more. A silent run does not
// wait: it makes one attempt.
bool DeleteWithAttempts(const char* path) {
  for (int attempt = 0; attempt < 10 && !State.Command.Silent; ++attempt) {
    if (DeleteFileA(path) || GetLastError() == ERROR_FILE_NOT_FOUND) return true;
    Sleep(RetryPauseMilliseconds());
  }
  return DeleteFileA(path) != 0;
}

// Deletes one listed file. A missing one is passed over; one that cannot be opened
// because another program holds it goes through the attempts like one that cannot be
// deleted.
void RemoveListedFile(const char* name) {
  char path[PathSize];
  if (!IsPlainName(name) || !JoinPath(path, Log.InstallFolder, name)) return;
  HANDLE file = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return LogLine("Missing", path);
  } else {
    CloseHandle(file);
  }
  for (int series = 0; series < 2; ++series) {
    if (DeleteWithAttempts(path)) return LogLine("File removed", path);
    char question[PathSize];
    JoinPath(question, "Installation Error", path, "Check if program is running");
    AskOrAbandon(question, GoOn, Abandon, 10, ExitFileInUse);
  }
  LogLine("File left", path);
}

void RunRegistryCleanup() {
  const RegistryCleanupBlock& cleanup = Log.RegistryCleanup;
  if (!cleanup.Present) return;
  HKEY root = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(cleanup.RootKey)));
  HKEY key;
  if (RegOpenKeyExA(root, cleanup.KeyPath, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
  if (RegDeleteValueA(key, cleanup.ValueName) == ERROR_SUCCESS) LogLine("Registry value removed", cleanup.ValueName);
  RegCloseKey(key);
}

void RemoveUserSettings() {
  if (Ask("Delete User Settings as well as the program itself?", "Yes, I don't need them",
          "No, do not do this", 10, SecondButtonAnswer) != FirstButtonAnswer)
    return;
  char appData[PathSize];
  if (!GetSpecialFolder(CSIDL_APPDATA, appData)) return;
  for (const char* maker : {"\\Tessik\\", "\\Vostrane\\"}) {
    char folder[PathSize];
    if (JoinPath(folder, appData, maker, Log.ProgramName)) {
      EmptyFolder(folder);
      LogLine("User settings removed", folder);
    }
  }
}

void CleanUpLastPackage(const char* catalogPath) {
  char folder[PathSize];
  BoundedCopy(folder, PathSize, State.SetupFolder);
  uint32_t length = TextLength(folder);
  if (length > 0 && folder[length - 1] == '\\') folder[length - 1] = 0;
  (void)DeleteFileA(catalogPath);
  // Deletion at the next restart needs administrator rights; for an install for the
  // current user a helper removes Setup's copy and the folder once this Setup has ended.
  if (!State.MachineScope && StartSelfRemoval(folder)) return LogLine("Removed once Setup has ended", folder);
  DeleteAtRestart(State.SetupFile, folder);
  LogLine("Removed at the next restart", folder);
}

}  // namespace

void RunUninstall(const char* key) {
  LogLine("Uninstall key", key);
  char catalogPath[PathSize];
  JoinPath(catalogPath, State.SetupFolder, CatalogFileName);
  State.CatalogFile = OpenExclusive(catalogPath, OPEN_EXISTING);
  if (State.CatalogFile != INVALID_HANDLE_VALUE && CatalogDeniedForTest()) {
    CloseHandle(State.CatalogFile);
    State.CatalogFile = INVALID_HANDLE_VALUE;
    SetLastError(ERROR_ACCESS_DENIED);
  }
  if (State.CatalogFile == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    if (error == ERROR_SHARING_VIOLATION) return ReportSetupError(CatalogInUse);
    if (State.HasAdminRights || error != ERROR_ACCESS_DENIED) return ReportSetupError(NothingToUninstall);
    // Elevation asks the user, which a silent run never does.
    if (State.Command.Silent) return ReportSetupError(NeedsAdminRights);
    if (!RestartElevated()) ReportSetupError(NothingToUninstall);
    return;
  }
  FileAccess catalog = HandleFileAccess(State.CatalogFile);
  if (CheckCatalogVersionForUninstall(catalog)) AskOrAbandon("UnInstall Version Error", GoOn, Abandon, 10, ExitCatalogVersion);
  CatalogRecord record;
  uint32_t offset = 0;
  uint32_t found = FindCatalogRecord(catalog, key, &record, &offset);
  if (found == CatalogRecordMissing) return ReportSetupError(NotInCatalog);
  if (found != CatalogRecordFound) return ReportSetupError(BadCatalog);

  char logPath[PathSize];
  JoinPath(logPath, State.SetupFolder, record.LogName, UninstallLogExtension);
  HANDLE logFile = CreateFileA(logPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (logFile == INVALID_HANDLE_VALUE) return ReportSetupError(NoUninstallLog);
  uint32_t result = ReadUninstallLog(HandleFileAccess(logFile), &Log);
  if (result != LogOk) return ReportSetupError(BadUninstallLog, UninstallLogResultText(result));
  BoundedCopy(State.Package.ProgramName, PathSize, Log.ProgramName);

  LogLine("Program", Log.ProgramName);
  LogLine("Install folder", Log.InstallFolder);
  char question[PathSize];
  JoinPath(question, "This action will uninstall ", Log.ProgramName, " and cannot be undone.");
  if (Ask(question, GoOn, Abandon, 10, FirstButtonAnswer) != FirstButtonAnswer) EndSetup();

  if (Log.RunAtUninstall.FileLength)
    (void)CallShellExecute(nullptr, nullptr, Log.RunAtUninstall.File, Log.RunAtUninstall.Parameters,
                        Log.InstallFolder, SW_SHOWNORMAL);
  for (uint32_t i = 0; i < Log.FileCount; ++i) RemoveListedFile(Log.FileNames[i]);
  RunRegistryCleanup();
  CloseHandle(logFile);
  if (DeleteFileA(logPath)) LogLine("Uninstall file removed", logPath);
  if (RemoveDirectoryA(Log.InstallFolder)) LogLine("Folder removed", Log.InstallFolder);
  RemoveUserSettings();
  RemoveShortcuts(Log.ProgramName);
  DeleteUninstallEntry(Log.ProgramName);
  bool empty = false;
  if (RemoveCatalogRecord(catalog, offset, &empty)) LogLine("Catalog record removed", key);
  CloseHandle(State.CatalogFile);
  State.CatalogFile = INVALID_HANDLE_VALUE;
  if (empty) CleanUpLastPackage(catalogPath);
  ReportSetupError(PackageRemoved);
}
