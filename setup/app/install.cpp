// Install mode: PrepareInstall before the installer window, RunInstall from its Install
// button.
//
// RunInstall is a transaction. It writes the new uninstall log first, as the journal
// "<log>.UNA.new" beside the catalog, so that whatever else it writes can be found again;
// then every file as "name.new" beside its target (the copy of Setup too), each flushed;
// it waits until no target is in use. Up to here an abandon, a failure or a kill leaves
// the earlier install exactly as it was: the run itself, or the next Setup to start
// (recovery.h), deletes the new files and the journal. Moving the journal over the log
// commits the install; the catalog record follows, then the moves of the files (which the
// next Setup finishes if this one stops among them), and last the uninstall entry, once
// the copy of Setup it starts is whole.
#include <windows.h>
#include "setup_state.h"
#include "bounded_text.h"
#include "catalog_file.h"
#include "folders.h"
#include "install_files.h"
#include "log_name_check.h"
#include "package_file.h"
#include "recovery.h"
#include "registry_entry.h"
#include "report.h"
#include "run_log.h"
#include "test_seam.h"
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

// Opens the catalog, checks its version, finishes or undoes what an earlier Setup left
// in the catalog folder, and looks for the package's key. Returns 0, or CatalogInUse
// when another Setup holds the catalog.
uint32_t OpenCatalogForInstall() {
  (void)CreateDirectoryA(State.CatalogFolder, nullptr);
  char path[PathSize];
  if (!CatalogFolderPath(CatalogFileName, path)) return 0;
  State.CatalogFile = OpenExclusive(path, OPEN_EXISTING);
  if (State.CatalogFile == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION) return CatalogInUse;
  if (State.CatalogFile == INVALID_HANDLE_VALUE) State.CatalogFile = OpenExclusive(path, CREATE_NEW);
  if (State.CatalogFile == INVALID_HANDLE_VALUE) return 0;
  bool newer = false;
  if (CheckCatalogVersionForInstall(HandleFileAccess(State.CatalogFile), &newer) &&
      Ask("This version may not work well with programs currently installed. There is possibly a "
          "newer version available.",
          "Continue with Install", "Abandon installation", 10, SecondButtonAnswer) != FirstButtonAnswer) {
    CloseCatalog();
    EndSetup(State.Command.Silent ? ExitCatalogVersion : ExitAbandoned);
  }
  State.NewerCatalog = newer ? 1 : 0;
  Recovery recovery;
  RecoverCatalogFolder(State.Package.Header.LogName, &recovery);
  if (State.CatalogFile == INVALID_HANDLE_VALUE) return 0;
  CatalogRecord record;
  uint32_t found = FindCatalogRecord(HandleFileAccess(State.CatalogFile), State.Package.Header.Key, &record,
                                     &CatalogOffset);
  State.KeyInCatalog = found != CatalogRecordMissing ? 1 : 0;
  if (found == CatalogRecordFound) State.InstalledVersion = CatalogRecordVersion(record);
  return 0;
}

// Deletes the new files that an Extract run, stopped before its moves, left beside Setup.
void RemoveExtractLeftovers() {
  for (uint32_t i = 0; i < State.Package.Header.FileCount; ++i) {
    char path[PathSize];
    if (JoinPath(path, State.SetupFolder, State.Package.FileNames[i], NewFileSuffix)) (void)DeleteFileA(path);
  }
}

// What went wrong with the record of the install, for the closing notice.
struct RecordOutcome {
  bool SetupCopy = true;
  bool Registry = true;
  bool Catalog = true;
};

// One install run: its files, and in Normal mode its uninstall log and where it goes.
struct InstallRun {
  InstallFiles Files;
  UninstallLog Log;
  char LogName[PathSize];      // "<log>.UNA", as the questions show it
  char LogPath[PathSize];
  char JournalPath[PathSize];  // the log until the install is committed
  bool JournalWritten;
  bool FolderMade;
  uint32_t NeededKb;
  RecordOutcome Outcome;
};

// Ends Setup before the commit: the new files and the journal go, and the earlier install
// stays exactly as it was.
[[noreturn]] void AbandonInstall(InstallRun& run) {
  uint32_t written = run.Files.Written - run.Files.Moved;
  DeleteNewFiles(&run.Files);
  if (run.JournalWritten) (void)DeleteFileA(run.JournalPath);
  if (run.FolderMade) (void)RemoveDirectoryA(State.InstallFolder);
  LogNumber("New files removed", written);
  LogLine("Undone", "the installed program is as it was");
  CloseCatalog();
  EndSetup(State.Command.Silent ? ExitFileInUse : ExitAbandoned);
}

bool FillLog(HANDLE file, void* log) {
  return WriteUninstallLog(HandleFileAccess(file), *static_cast<const UninstallLog*>(log));
}

// Each package file with a body, and in Normal mode Setup's copy in the catalog folder
// (unless a newer catalog keeps its own, or this Setup is that copy). False when a path
// does not fit.
bool PlanInstallFiles(InstallRun& run) {
  const PackageInfo& package = State.Package;
  bool fits = true;
  for (uint32_t i = 0; i < package.Header.FileCount; ++i) {
    char target[PathSize];
    if (package.BodySizes[i] == 0) continue;
    fits = JoinPath(target, State.InstallFolder, package.FileNames[i]) &&
           PlanFile(&run.Files, target, package.FileNames[i], FileSource::PackageBody, i, package.BodySizes[i]) &&
           fits;
  }
  if (State.ExtractMode || State.NewerCatalog || lstrcmpiA(State.SetupFile, State.SetupCopyFile) == 0) return fits;
  HANDLE self = CreateFileA(State.SetupFile, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  uint32_t size = self != INVALID_HANDLE_VALUE ? FileSize32(self) : 0;
  if (self != INVALID_HANDLE_VALUE) CloseHandle(self);
  return PlanFile(&run.Files, State.SetupCopyFile, "Setup.exe", FileSource::RunningSetup, 0, size) && fits;
}

// Writes the journal, asking again after each failure.
void WriteJournal(InstallRun& run) {
  PrepareUninstallLog(State.Package, State.InstallFolder, &run.Log);
  for (;;) {
    DWORD error = WriteFlushedFile(run.JournalPath, FillLog, &run.Log);
    if (!error) break;
    if (!AskToRetryWrite(run.LogName, nullptr, error, run.NeededKb)) AbandonInstall(run);
  }
  run.JournalWritten = true;
}

// Moves the journal over the log: from here on the install is finished, not undone.
void Commit(InstallRun& run) {
  while (!MoveIntoPlace(run.JournalPath, run.LogPath))
    if (!AskToRetryWrite(run.LogName, nullptr, GetLastError(), run.NeededKb)) AbandonInstall(run);
  run.JournalWritten = false;
  LogLine("Uninstall file", run.LogPath);
  PassStep("committed", run.LogPath);
}

bool WriteRecord() {
  if (State.CatalogFile == INVALID_HANDLE_VALUE) return false;
  CatalogRecord record;
  PrepareCatalogRecord(State.Package, &record);
  bool written = WriteCatalogRecord(HandleFileAccess(State.CatalogFile), CatalogOffset, record,
                                    State.NewerCatalog != 0) &&
                 FlushFileBuffers(State.CatalogFile);
  LogLine(written ? "Catalog record" : "Catalog record not written", State.Package.Header.Key);
  PassStep("record");
  return written;
}

// Setup's copy is whole when it was moved into place, or kept on purpose.
bool SetupCopyWhole(const InstallFiles& files) {
  for (uint32_t i = 0; i < files.Count; ++i)
    if (files.Files[i].Source == FileSource::RunningSetup) return files.Files[i].InPlace;
  return true;
}

void ComposeNotice(const RecordOutcome& outcome, char* notice) {
  if (outcome.SetupCopy && outcome.Registry && outcome.Catalog) {
    BoundedCopy(notice, PathSize, "Install Complete");
    return;
  }
  State.ExitCode = ExitRecordIncomplete;
  BoundedCopy(notice, PathSize, "The program is installed, but Setup could not write");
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
    CloseCatalog();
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
    CloseCatalog();
    ReportSetupError(error, detail);
    return;
  }
  RemoveExtractLeftovers();
  ComposeInformation();
  if (State.Command.Silent)
    RunSilentInstall();
  else
    ShowInstallerWindow();
}

namespace {
// The install's working record; too large for the stack. At namespace scope, so that no
// guarded local static brings the C++ runtime's guard code into Setup.
InstallRun Run;
}  // namespace

void RunInstall(char* notice) {
  InstallRun& run = Run;
  run = InstallRun{};
  bool normal = !State.ExtractMode;
  LogLine(normal ? "Install folder" : "Extract into", State.InstallFolder);
  bool fits = JoinPath(State.SetupCopyFile, State.CatalogFolder, "\\Setup.exe") && PlanInstallFiles(run) &&
              JoinPath(run.LogName, State.Package.Header.LogName, UninstallLogExtension) &&
              CatalogFolderPath(run.LogName, run.LogPath) && JoinPath(run.JournalPath, run.LogPath, NewFileSuffix);
  while (!fits)  // a path longer than Setup's buffers: trying again cannot help
    if (!AskToRetryWrite(run.LogName, nullptr, ERROR_FILENAME_EXCED_RANGE, 0)) AbandonInstall(run);
  run.NeededKb = PlannedKb(run.Files);
  if (normal) {
    WriteJournal(run);
    run.FolderMade = CreateDirectoryA(State.InstallFolder, nullptr) != 0;
  }
  if (!WriteNewFiles(&run.Files, run.NeededKb) || !WaitForFreeTargets(run.Files)) AbandonInstall(run);
  if (normal) {
    Commit(run);
    run.Outcome.Catalog = WriteRecord();
    CancelDeleteAtRestart(State.SetupCopyFile, State.CatalogFolder);
  }
  if (!MoveNewFiles(&run.Files)) {
    CloseCatalog();
    EndSetup(State.Command.Silent ? ExitFileInUse : ExitAbandoned);
  }
  if (normal) {
    run.Outcome.SetupCopy = SetupCopyWhole(run.Files);
    LogLine(run.Outcome.SetupCopy ? "Setup copy" : "Setup copy not written", State.SetupCopyFile);
    run.Outcome.Registry = run.Outcome.SetupCopy && WriteUninstallEntry();
    PassStep("entry");
  }
  CloseCatalog();
  CloseHandle(State.PackageFile);
  State.PackageFile = INVALID_HANDLE_VALUE;
  ComposeNotice(run.Outcome, notice);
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
