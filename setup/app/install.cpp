// Install mode: PrepareInstall before the installer window, RunInstall from its Install
// button.
#include <windows.h>
#include "setup_state.h"
#include "bounded_text.h"
#include "extraction.h"
#include "folders.h"
#include "log_name_check.h"
#include "run_log.h"
#include "registry_entry.h"
#include "report.h"
#include "win32_file.h"
#include "setup/format/catalog.h"
#include "setup/format/uninstall_log.h"
#include "common/maker.h"
#include "common/text.h"

namespace {

uint32_t CatalogOffset;  // where the package's record goes (its own, or a new one)

void ComposeInformation() {
  char* text = State.InformationText;
  text[0] = 0;
  BoundedAppendNumber(text, PathSize, State.Package.Header.SizeKb);
  BoundedAppend(text, PathSize, "Kb of HardDrive space is required for ");
  BoundedAppendNumber(text, PathSize, State.Package.ExtractedCount);
  BoundedAppend(text, PathSize, " files\r\n");
  if (!State.KeyInCatalog) return;
  BoundedAppend(text, PathSize, "This program is installed already and ");
  uint32_t installed = State.InstalledVersion;
  uint32_t offered = State.Package.VersionNumber;
  BoundedAppend(text, PathSize,
                installed < offered   ? "this version is an upgrade."
                : installed > offered ? "the installed version is newer."
                                      : "it is the same version.");
  if (State.Package.Header.Flags & FlagOftenRunning) {
    BoundedAppend(text, PathSize, "\r\n");
    BoundedAppend(text, PathSize, State.Package.ProgramName);
    BoundedAppend(text, PathSize, " is often running. Confirm that it is not before installing.");
  }
}

// Opens the catalog, checks its version and looks for the package's key. Returns 0, or
// CatalogInUse when another Setup holds the catalog.
uint32_t OpenCatalogForInstall() {
  (void)CreateDirectoryA(State.CatalogFolder, nullptr);
  char path[PathSize];
  if (!JoinPath(path, State.CatalogFolder, "\\", CatalogFileName)) return 0;
  State.CatalogFile = OpenExclusive(path, OPEN_EXISTING);
  if (State.CatalogFile == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION) return CatalogInUse;
  if (State.CatalogFile == INVALID_HANDLE_VALUE) State.CatalogFile = OpenExclusive(path, CREATE_NEW);
  if (State.CatalogFile == INVALID_HANDLE_VALUE) return 0;
  FileAccess file = HandleFileAccess(State.CatalogFile);
  bool newer = false;
  if (CheckCatalogVersionForInstall(file, &newer) &&
      Ask("This version may not work well with programs currently installed. There is possibly a "
          "newer version available.",
          "Continue with Install", "Abandon installation", 10, SecondButtonAnswer) != FirstButtonAnswer) {
    DiscardTemporaryFiles();
    EndSetup(State.Command.Silent ? ExitCatalogVersion : ExitAbandoned);
  }
  State.NewerCatalog = newer ? 1 : 0;
  CatalogRecord record;
  uint32_t found = FindCatalogRecord(file, State.Package.Header.Key, &record, &CatalogOffset);
  State.KeyInCatalog = found != CatalogRecordMissing ? 1 : 0;
  if (found == CatalogRecordFound) State.InstalledVersion = CatalogRecordVersion(record);
  return 0;
}

void CloseCatalog() {
  if (State.CatalogFile != INVALID_HANDLE_VALUE) CloseHandle(State.CatalogFile);
  State.CatalogFile = INVALID_HANDLE_VALUE;
}

// The log's final name and the temporary name it is written under until the copies
// have succeeded, so that an abandoned reinstall keeps the old log.
bool LogPaths(char* final, char* temporary) {
  return JoinPath(final, State.CatalogFolder, "\\", State.Package.Header.LogName) &&
         BoundedAppend(final, PathSize, UninstallLogExtension) &&
         JoinPath(temporary, final, ".new");
}

// Asks "Cannot write ..." until the copy of file index succeeds or the user abandons.
void CopyWithQuestion(uint32_t index, const char* name) {
  char destination[PathSize];
  bool fits = JoinPath(destination, State.InstallFolder, name);
  while (!fits || !CopyExtractedFile(index, destination)) {
    char question[PathSize];
    JoinPath(question, "Cannot write ", name);
    if (lstrcmpiA(destination, State.ProgramFile) == 0) {
      BoundedAppend(question, PathSize, "Is ");
      BoundedAppend(question, PathSize, State.Package.ProgramName);
      BoundedAppend(question, PathSize, " still running?");
    }
    if (Ask(question, "Continue with Install", "Abandon installation", 0, SecondButtonAnswer) != FirstButtonAnswer) {
      DiscardTemporaryFiles();
      EndSetup(State.Command.Silent ? ExitFileInUse : ExitAbandoned);
    }
  }
  LogLine("File", destination);
}

HANDLE NewLogFile;
char NewLogPath[PathSize];

// What went wrong with the record of the install, for the closing notice.
struct RecordOutcome {
  bool Log = true;
  bool SetupCopy = true;
  bool Registry = true;
  bool Catalog = true;
};

void ComposeNotice(const RecordOutcome& outcome, char* notice) {
  if (outcome.Log && outcome.SetupCopy && outcome.Registry && outcome.Catalog) {
    BoundedCopy(notice, PathSize, "Install Complete");
    return;
  }
  State.ExitCode = ExitRecordIncomplete;
  BoundedCopy(notice, PathSize, "The program is installed, but Setup could not write");
  if (!outcome.Log) BoundedAppend(notice, PathSize, " the uninstall file;");
  if (!outcome.SetupCopy) BoundedAppend(notice, PathSize, " its own copy for uninstalling;");
  if (!outcome.Catalog) BoundedAppend(notice, PathSize, " the catalog record;");
  if (!outcome.Registry) BoundedAppend(notice, PathSize, " the entry in the list of programs;");
  BoundedAppend(notice, PathSize, " so it may not uninstall. Please EMail us: ");
  BoundedAppend(notice, PathSize, SupportAddress);
}

}  // namespace

void PrepareInstall() {
  SetDefaultFolders();
  JoinPath(State.InstallFolder, State.BaseFolder, "\\");
  char detail[PathSize];
  uint32_t error = ReadPackage(detail);
  if (error) {
    DiscardTemporaryFiles();
    ReportSetupError(error, detail);
    return;
  }
  BoundedAppend(State.InstallFolder, PathSize, State.Package.ProgramName);
  if (State.Command.InstallFolder[0]) BoundedCopy(State.InstallFolder, PathSize, State.Command.InstallFolder);
  LogLine("Program", State.Package.ProgramName);
  LogLine("Version", State.Package.DisplayVersion);
  LogLine("Package key", State.Package.Header.Key);
  LogLine("Catalog folder", State.CatalogFolder);
  error = OpenCatalogForInstall();
  if (!error) error = CheckLogNameFree(detail);
  if (error) {
    DiscardTemporaryFiles();
    ReportSetupError(error, detail);
    return;
  }
  ComposeInformation();
  if (State.Command.Silent)
    RunSilentInstall();
  else
    ShowInstallerWindow();
}

void RunInstall(char* notice) {
  RecordOutcome outcome;
  char logPath[PathSize];
  const PackageInfo& package = State.Package;
  LogLine(State.ExtractMode ? "Extract into" : "Install folder", State.InstallFolder);
  if (!State.ExtractMode) {
    outcome.Log = LogPaths(logPath, NewLogPath);
    NewLogFile = outcome.Log ? OpenExclusive(NewLogPath, CREATE_ALWAYS) : INVALID_HANDLE_VALUE;
    static UninstallLog log;
    PrepareUninstallLog(package, State.InstallFolder, &log);
    outcome.Log = NewLogFile != INVALID_HANDLE_VALUE &&
                  WriteUninstallLog(HandleFileAccess(NewLogFile), log);
    (void)CreateDirectoryA(State.InstallFolder, nullptr);
  }
  for (uint32_t i = 0; i < package.Header.FileCount; ++i) {
    if (State.Extracted[i].Size != 0) CopyWithQuestion(i, package.FileNames[i]);
    DiscardExtractedFile(i);
  }
  RemoveExtractionFolder();
  if (!State.ExtractMode) {
    if (NewLogFile != INVALID_HANDLE_VALUE) outcome.Log = CloseHandle(NewLogFile) && outcome.Log;
    NewLogFile = INVALID_HANDLE_VALUE;
    if (outcome.Log)
      outcome.Log = MoveFileExA(NewLogPath, logPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!outcome.Log) (void)DeleteFileA(NewLogPath);
    LogLine(outcome.Log ? "Uninstall file" : "Uninstall file not written", logPath);

    outcome.SetupCopy = JoinPath(State.SetupCopyFile, State.CatalogFolder, "\\Setup.exe");
    if (!State.NewerCatalog && outcome.SetupCopy) {
      CancelDeleteAtRestart(State.SetupCopyFile, State.CatalogFolder);
      if (lstrcmpiA(State.SetupFile, State.SetupCopyFile) != 0)
        outcome.SetupCopy = CopyFileA(State.SetupFile, State.SetupCopyFile, FALSE);
      LogLine(outcome.SetupCopy ? "Setup copy" : "Setup copy not written", State.SetupCopyFile);
    }
    outcome.Registry = WriteUninstallEntry();

    outcome.Catalog = State.CatalogFile != INVALID_HANDLE_VALUE;
    if (outcome.Catalog) {
      CatalogRecord record = {};
      CopyMemory(record.Key, package.Header.Key, sizeof record.Key);
      CopyMemory(record.LogName, package.Header.LogName, sizeof record.LogName);
      CopyMemory(record.VersionDigits, package.VersionDigits, sizeof record.VersionDigits);
      outcome.Catalog = WriteCatalogRecord(HandleFileAccess(State.CatalogFile), CatalogOffset,
                                           record, State.NewerCatalog != 0);
    }
    LogLine(outcome.Catalog ? "Catalog record" : "Catalog record not written", package.Header.Key);
    CloseCatalog();
  }
  CloseHandle(State.PackageFile);
  State.PackageFile = INVALID_HANDLE_VALUE;
  ComposeNotice(outcome, notice);
}

void DiscardTemporaryFiles() {
  CloseCatalog();
  if (NewLogFile && NewLogFile != INVALID_HANDLE_VALUE) {
    CloseHandle(NewLogFile);
    (void)DeleteFileA(NewLogPath);
    NewLogFile = INVALID_HANDLE_VALUE;
  }
  RemoveExtractionFolder();
}

// Deletes every file directly inside folder (not its subfolders) and removes the folder
// when it is then empty. A folder that is a reparse point is only unlinked, never entered.
void EmptyFolder(const char* folder) {
  DWORD attributes = GetFileAttributesA(folder);
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    char pattern[PathSize];
    if (!JoinPath(pattern, folder, "\\*")) return;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        char path[PathSize];
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            JoinPath(path, folder, "\\", found.cFileName))
          (void)DeleteFileA(path);
      } while (FindNextFileA(search, &found));
      FindClose(search);
    }
  }
  (void)RemoveDirectoryA(folder);
}
