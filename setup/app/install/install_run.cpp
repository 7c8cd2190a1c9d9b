#include <windows.h>
#include "install/install_run.h"
#include "bounded_text.h"
#include "catalog_file.h"
#include "folders.h"
#include "install/install_files.h"
#include "install/install_questions.h"
#include "log_file.h"
#include "report.h"
#include "restart_deletions.h"
#include "run_log.h"
#include "running_timers.h"
#include "shell_start.h"
#include "test_seam.h"
#include "uninstall_entry.h"
#include "win32_file.h"
#include "setup/format/catalog.h"
#include "setup/format/uninstall_log.h"
#include "common/maker.h"
#include "common/wide.h"

namespace {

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
  uint32_t FoldersMade;        // the install folder and its parents that this run made
  uint32_t TimersClosed;       // the timers of the install folder that this run closed
  RecordOutcome Outcome;
};

// The install's working record; too large for the stack. At namespace scope, so that no
// guarded local static brings the C++ runtime's guard code into Setup.
InstallRun gRun;

// Ends an install that stops early: the timers it closed run again, from whatever
// program file is in place.
[[noreturn]] void EndInstall(const SetupSession& session, PreparedInstall& prepared, const InstallTarget& target,
                             const InstallRun& run) {
  CloseCatalog(prepared.Catalog);
  if (run.TimersClosed) StartAsDesktopUser(session, target.ProgramFile);
  EndSetup(AbandonCode(session, ExitFileInUse));
}

// Ends Setup before the commit: the new files and the journal go, and the earlier install
// stays exactly as it was.
[[noreturn]] void AbandonInstall(const SetupSession& session, PreparedInstall& prepared,
                                 const InstallTarget& target, InstallRun& run) {
  uint32_t written = run.Files.Written - run.Files.Moved;
  DeleteNewFiles(&run.Files);
  if (run.JournalWritten) (void)DeletePath(run.JournalPath);
  RemoveMadeFolders(target.Folder, run.FoldersMade);
  LogNumber("New files removed", written);
  LogLine("Undone", "the installed program is as it was");
  EndInstall(session, prepared, target, run);
}

// Closes the timers that run from the install folder, so that their files can be
// replaced, once the user agrees; a silent run agrees, unless /NOCLOSEAPPLICATIONS keeps
// them running (their files then stay in use, as a file held by any other program).
void CloseRunningTimers(const SetupSession& session, PreparedInstall& prepared, const InstallTarget& target,
                        InstallRun& run) {
  if (session.Command.KeepRunning || !RunningTimers(target.ProgramFile, FindTimersOnly)) return;
  char question[PathSize];
  JoinPath(question, prepared.ProgramName,
           " is running. Setup closes it, keeping its count, and starts it again after the install.");
  if (Ask(session, question, InstallGoOn, InstallAbandon, SmallMessageMode, FirstButtonAnswer) !=
      FirstButtonAnswer)
    AbandonInstall(session, prepared, target, run);
  run.TimersClosed = RunningTimers(target.ProgramFile, CloseTimers);
  LogNumber("Timers closed", run.TimersClosed);
}

bool FillLog(HANDLE file, void* log) {
  return WriteUninstallLog(HandleFileAccess(file), *static_cast<const UninstallLog*>(log));
}

// Each package file with a body, and in Normal mode Setup's copy in the catalog folder
// (unless a newer catalog keeps its own, or this Setup is that copy). False when a path
// does not fit.
bool PlanInstallFiles(const SetupSession& session, const PreparedInstall& prepared, const InstallTarget& target,
                      InstallRun& run) {
  const PackageInfo& package = prepared.Package;
  InstallFiles& files = run.Files;
  files.PackageFile = prepared.PackageFile;
  files.Package = &package;
  files.Buffer = prepared.TransferBuffer;
  files.SetupFile = session.SetupFile;
  files.ProgramName = prepared.ProgramName;
  bool fits = true;
  for (uint32_t i = 0; i < package.Header.FileCount; ++i) {
    char path[PathSize];
    if (package.BodySizes[i] == 0) continue;
    const char* name = prepared.FileNames[i];
    fits = JoinPath(path, target.Folder, name) &&
           PlanFile(&files, path, name, SamePath(path, target.ProgramFile) ? prepared.ProgramName : nullptr,
                    FileSource::PackageBody, i, package.BodySizes[i]) &&
           fits;
  }
  if (target.Extract || prepared.NewerCatalog || SamePath(session.SetupFile, prepared.SetupCopyFile)) return fits;
  HANDLE self = OpenPath(session.SetupFile, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0);
  uint32_t size = self != INVALID_HANDLE_VALUE ? FileSize32(self) : 0;
  if (self != INVALID_HANDLE_VALUE) CloseHandle(self);
  return PlanFile(&files, prepared.SetupCopyFile, "Setup.exe", nullptr, FileSource::RunningSetup, 0, size) && fits;
}

bool AskToRetryLog(const SetupSession& session, const PreparedInstall& prepared, const InstallRun& run, DWORD error) {
  return AskToRetryWrite(session, run.LogName, nullptr, prepared.ProgramName, error, run.Files.NeededKb);
}

// Writes the journal, asking again after each failure.
void WriteJournal(const SetupSession& session, PreparedInstall& prepared, const InstallTarget& target,
                  InstallRun& run) {
  PrepareLogOfInstall(prepared.Package, target.Folder, &run.Log);
  for (;;) {
    DWORD error = WriteFlushedFile(run.JournalPath, FillLog, &run.Log);
    if (!error) break;
    if (!AskToRetryLog(session, prepared, run, error)) AbandonInstall(session, prepared, target, run);
  }
  run.JournalWritten = true;
}

// Makes every missing folder of the install folder, asking again after each failure (the
// question names the folder that cannot be made).
void MakeInstallFolder(const SetupSession& session, PreparedInstall& prepared, const InstallTarget& target,
                       InstallRun& run) {
  for (;;) {
    uint32_t made = 0;
    char failed[PathSize];
    uint32_t error = MakeMissingFolders(target.Folder, &made, failed);
    run.FoldersMade += made;
    if (!error) return;
    if (!AskToRetryWrite(session, failed, nullptr, prepared.ProgramName, error, 0))
      AbandonInstall(session, prepared, target, run);
  }
}

// Moves the journal over the log: from here on the install is finished, not undone.
void Commit(const SetupSession& session, PreparedInstall& prepared, const InstallTarget& target, InstallRun& run) {
  while (!MoveIntoPlace(run.JournalPath, run.LogPath))
    if (!AskToRetryLog(session, prepared, run, GetLastError())) AbandonInstall(session, prepared, target, run);
  run.JournalWritten = false;
  LogLine("Uninstall file", run.LogPath);
  PassStep("committed", run.LogPath);
}

bool WriteRecord(const PreparedInstall& prepared) {
  HANDLE catalog = prepared.Catalog.File;
  if (catalog == INVALID_HANDLE_VALUE) return false;
  CatalogRecord record;
  PrepareCatalogRecord(prepared.Package, &record);
  bool written = WriteCatalogRecord(HandleFileAccess(catalog), prepared.CatalogOffset, record, prepared.NewerCatalog) &&
                 FlushFileBuffers(catalog);
  LogLine(written ? "Catalog record" : "Catalog record not written", prepared.Package.Header.Key);
  PassStep("record");
  return written;
}

// Setup's copy is whole when it was moved into place, or kept on purpose.
bool SetupCopyWhole(const InstallFiles& files) {
  for (uint32_t i = 0; i < files.Count; ++i)
    if (files.Files[i].Source == FileSource::RunningSetup) return files.Files[i].InPlace;
  return true;
}

// The closing notice into notice; the exit code it stands for.
uint32_t ComposeNotice(const RecordOutcome& outcome, char* notice) {
  if (outcome.SetupCopy && outcome.Registry && outcome.Catalog) {
    BoundedCopy(notice, PathSize, "Install Complete");
    return ExitDone;
  }
  BoundedCopy(notice, PathSize, "The program is installed, but Setup could not write");
  if (!outcome.SetupCopy) BoundedAppend(notice, PathSize, " its own copy for uninstalling;");
  if (!outcome.Catalog) BoundedAppend(notice, PathSize, " the catalog record;");
  if (!outcome.Registry) BoundedAppend(notice, PathSize, " the entry in the list of programs;");
  AppendTexts(notice, " so it may not uninstall. Please EMail us: ", SupportAddress);
  return ExitRecordIncomplete;
}

}  // namespace

uint32_t RunInstall(const SetupSession& session, PreparedInstall& prepared, const InstallTarget& target,
                    char* notice, uint32_t* timersClosed) {
  InstallRun& run = gRun;
  run = InstallRun{};
  bool normal = !target.Extract;
  LogLine(normal ? "Install folder" : "Extract into", target.Folder);
  bool fits = PlanInstallFiles(session, prepared, target, run) &&
              JoinPath(run.LogName, prepared.LogName, UninstallLogExtension) &&
              CatalogFolderPath(prepared.Catalog, run.LogName, run.LogPath) &&
              JoinPath(run.JournalPath, run.LogPath, NewFileSuffix);
  while (!fits)  // a path longer than Setup's buffers: trying again cannot help
    if (!AskToRetryLog(session, prepared, run, ERROR_FILENAME_EXCED_RANGE)) AbandonInstall(session, prepared, target, run);
  run.Files.NeededKb = PlannedKb(run.Files);
  if (normal) {
    WriteJournal(session, prepared, target, run);
    MakeInstallFolder(session, prepared, target, run);
  }
  if (!WriteNewFiles(session, &run.Files)) AbandonInstall(session, prepared, target, run);
  CloseRunningTimers(session, prepared, target, run);
  if (!WaitForFreeTargets(session, run.Files)) AbandonInstall(session, prepared, target, run);
  if (normal) {
    Commit(session, prepared, target, run);
    run.Outcome.Catalog = WriteRecord(prepared);
    CancelDeleteAtRestart(prepared.SetupCopyFile, prepared.Catalog.Folder);
  }
  if (!MoveNewFiles(session, &run.Files)) EndInstall(session, prepared, target, run);
  if (normal) {
    run.Outcome.SetupCopy = SetupCopyWhole(run.Files);
    LogLine(run.Outcome.SetupCopy ? "Setup copy" : "Setup copy not written", prepared.SetupCopyFile);
    const PackageInfo& package = prepared.Package;
    UninstallEntry entry = {prepared.ProgramName, package.Header.Key, package.DisplayVersion, package.Header.SizeKb,
                            target.Folder, target.ProgramFile, prepared.SetupCopyFile};
    run.Outcome.Registry = run.Outcome.SetupCopy && WriteUninstallEntry(session, entry);
    PassStep("entry");
  }
  CloseCatalog(prepared.Catalog);
  CloseHandle(prepared.PackageFile);
  prepared.PackageFile = INVALID_HANDLE_VALUE;
  *timersClosed = run.TimersClosed;
  return ComposeNotice(run.Outcome, notice);
}
