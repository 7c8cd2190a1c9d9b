// Uninstall mode: removes the package whose key ends the first argument, from its
// catalog record and its uninstall log in Setup's own folder.
#include <windows.h>
#include <shlobj.h>
#include <initializer_list>
#include "setup_state.h"
#include "system_calls.h"
#include "bounded_text.h"
#include "catalog_file.h"
#include "folders.h"
#include "install_files.h"
#include "recovery.h"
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

// Deletes listed file index. A missing one is passed over; one that cannot be opened
// because another program holds it goes through the attempts like one that cannot be
// deleted. A name that could lead outside the install folder is passed over.
void RemoveListedFile(uint32_t index) {
  char path[PathSize];
  if (!LoggedFilePath(Log, index, "", path)) return;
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

// Setup's copy and the catalog folder. Deletion at the next restart needs administrator
// rights; for an install for the current user a helper removes them once this Setup has
// ended.
void RemoveSetupCopyAndFolder() {
  if (!State.MachineScope && StartSelfRemoval(State.CatalogFolder)) {
    LogLine("Removed once Setup has ended", State.CatalogFolder);
  } else {
    DeleteAtRestart(State.SetupFile, State.CatalogFolder);
    LogLine("Removed at the next restart", State.CatalogFolder);
  }
  PassStep("folder removal");
}

// The catalog first: a Setup stopped after that and started again finds no catalog in a
// catalog folder that holds only itself, and removes the rest (EndWithoutCatalog).
void CleanUpLastPackage() {
  char catalogPath[PathSize];
  if (CatalogFolderPath(CatalogFileName, catalogPath)) (void)DeleteFileA(catalogPath);
  PassStep("catalog deleted", catalogPath);
  RemoveSetupCopyAndFolder();
}

// True when folder holds no file and no folder other than Setup.exe.
bool HoldsOnlySetup(const char* folder) {
  char pattern[PathSize];
  if (!JoinPath(pattern, folder, "\\*")) return false;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  bool only = true;
  do {
    const char* name = found.cFileName;
    only = lstrcmpA(name, ".") == 0 || lstrcmpA(name, "..") == 0 || lstrcmpiA(name, "Setup.exe") == 0;
  } while (only && FindNextFileA(search, &found));
  FindClose(search);
  return only;
}

// Ends an uninstall that finds no catalog beside it. When that is a catalog folder holding
// nothing but this Setup, the last uninstall stopped after deleting the catalog: the
// folder and this copy go as it would have removed them.
void EndWithoutCatalog(DWORD error) {
  if (error == ERROR_FILE_NOT_FOUND && IsCatalogFolder(State.CatalogFolder) && HoldsOnlySetup(State.CatalogFolder))
    RemoveSetupCopyAndFolder();
  ReportSetupError(NothingToUninstall);
}

// True when the held catalog has no record left.
bool CatalogHoldsNoRecord() {
  CatalogRecord record;
  FileAccess catalog = HandleFileAccess(State.CatalogFile);
  return !(catalog.Seek(catalog.Context, CatalogMagicSize) && ReadExact(catalog, &record, CatalogRecordSize));
}

// Ends an uninstall whose package is no longer in the catalog: when no package is left at
// all (an uninstall of the last one stopped before its end), the last-package clean-up.
void EndWithoutRecord(uint32_t report) {
  bool last = CatalogHoldsNoRecord();
  CloseCatalog();
  if (last) CleanUpLastPackage();
  ReportSetupError(report);
}

// Removes the log and the record once everything they list is gone. The log is first
// moved aside as "<log>.UNA.new": stopped there, the next Setup finds it and removes the
// record itself (recovery.h).
void RemoveLogAndRecord(const char* logPath, uint32_t offset, const char* key) {
  char aside[PathSize];
  bool moved = JoinPath(aside, logPath, NewFileSuffix) && MoveIntoPlace(logPath, aside);
  PassStep("log aside", aside);
  bool empty = false;
  if (RemoveCatalogRecordWhole(offset, &empty)) {
    LogLine("Catalog record removed", key);
    if (DeleteFileA(moved ? aside : logPath)) LogLine("Uninstall file removed", logPath);
  }
  PassStep("log deleted", aside);
  CloseCatalog();
  if (empty) CleanUpLastPackage();
}

}  // namespace

void RunUninstall(const char* key) {
  LogLine("Uninstall key", key);
  BoundedCopy(State.CatalogFolder, PathSize, State.SetupFolder);
  uint32_t folderLength = TextLength(State.CatalogFolder);
  if (folderLength > 0 && State.CatalogFolder[folderLength - 1] == '\\') State.CatalogFolder[folderLength - 1] = 0;
  char catalogPath[PathSize];
  CatalogFolderPath(CatalogFileName, catalogPath);
  State.CatalogFile = OpenExclusive(catalogPath, OPEN_EXISTING);
  if (State.CatalogFile != INVALID_HANDLE_VALUE && CatalogDeniedForTest()) {
    CloseHandle(State.CatalogFile);
    State.CatalogFile = INVALID_HANDLE_VALUE;
    SetLastError(ERROR_ACCESS_DENIED);
  }
  if (State.CatalogFile == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    if (error == ERROR_SHARING_VIOLATION) return ReportSetupError(CatalogInUse);
    if (State.HasAdminRights || error != ERROR_ACCESS_DENIED) return EndWithoutCatalog(error);
    // Elevation asks the user, which a silent run never does.
    if (State.Command.Silent) return ReportSetupError(NeedsAdminRights);
    if (!RestartElevated()) ReportSetupError(NothingToUninstall);
    return;
  }
  if (CheckCatalogVersionForUninstall(HandleFileAccess(State.CatalogFile)))
    AskOrAbandon("UnInstall Version Error", GoOn, Abandon, 10, ExitCatalogVersion);
  CatalogRecord record;
  uint32_t offset = 0;
  uint32_t found = FindCatalogRecord(HandleFileAccess(State.CatalogFile), key, &record, &offset);
  Recovery recovery;
  RecoverCatalogFolder(found == CatalogRecordFound ? record.LogName : "", &recovery);
  if (recovery.HandledRecordRemoved) {
    BoundedCopy(State.Package.ProgramName, PathSize, recovery.ProgramName);
    return EndWithoutRecord(PackageRemoved);
  }
  if (State.CatalogFile == INVALID_HANDLE_VALUE) return ReportSetupError(NothingToUninstall);
  found = FindCatalogRecord(HandleFileAccess(State.CatalogFile), key, &record, &offset);
  if (found == CatalogRecordMissing) return EndWithoutRecord(NotInCatalog);
  if (found != CatalogRecordFound) return ReportSetupError(BadCatalog);

  char logPath[PathSize];
  JoinPath(logPath, State.SetupFolder, record.LogName, UninstallLogExtension);
  HANDLE logFile = CreateFileA(logPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (logFile == INVALID_HANDLE_VALUE) return ReportSetupError(NoUninstallLog);
  uint32_t result = ReadUninstallLog(HandleFileAccess(logFile), &Log);
  CloseHandle(logFile);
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
  for (uint32_t i = 0; i < Log.FileCount; ++i) {
    RemoveListedFile(i);
    PassStep("removed", Log.FileNames[i]);
  }
  RunRegistryCleanup();
  if (RemoveDirectoryA(Log.InstallFolder)) LogLine("Folder removed", Log.InstallFolder);
  RemoveUserSettings();
  RemoveShortcuts(Log.ProgramName);
  DeleteUninstallEntry(Log.ProgramName);
  PassStep("entry deleted");
  RemoveLogAndRecord(logPath, offset, key);
  ReportSetupError(PackageRemoved);
}
