#include <windows.h>
#include "uninstall/uninstall_run.h"
#include "bounded_text.h"
#include "folders.h"
#include "recovery.h"
#include "report.h"
#include "run_log.h"
#include "running_timers.h"
#include "shortcut_places.h"
#include "system_calls.h"
#include "test_seam.h"
#include "uninstall/last_package.h"
#include "uninstall/remove_files.h"
#include "uninstall/uninstall_questions.h"
#include "uninstall_entry.h"
#include "log_file.h"
#include "win32_file.h"
#include "common/text.h"
#include "common/wide.h"

namespace {

// The uninstall's working record; too large for the stack.
UninstallRun gUninstall;

// An uninstall started without administrator rights (as Windows' list of programs may
// start it) cannot open an all-users catalog for writing: it starts itself again with
// "runas" and the same arguments. True when the elevated copy was started.
bool RestartElevated(const SetupSession& session) {
  auto started = reinterpret_cast<INT_PTR>(CallShellExecute(
      nullptr, "runas", session.SetupFile, CommandArguments(session.CommandLine), nullptr, SW_SHOWNORMAL));
  return started > 32;
}

// Holds the catalog beside Setup. False when the run ends here, with *ended its exit code.
bool HoldCatalog(const SetupSession& session, UninstallRun& run, uint32_t* ended) {
  HeldCatalog& catalog = run.Catalog;
  BoundedCopy(catalog.Folder, PathSize, session.SetupFolder);
  uint32_t folderLength = TextLength(catalog.Folder);
  if (folderLength > 0 && catalog.Folder[folderLength - 1] == '\\') catalog.Folder[folderLength - 1] = 0;
  char catalogPath[PathSize];
  CatalogFolderPath(catalog, CatalogFileName, catalogPath);
  catalog.File = OpenExclusive(catalogPath, OPEN_EXISTING);
  if (catalog.File != INVALID_HANDLE_VALUE && CatalogDeniedForTest()) {
    CloseCatalog(catalog);
    SetLastError(ERROR_ACCESS_DENIED);
  }
  if (catalog.File != INVALID_HANDLE_VALUE) return true;
  DWORD error = GetLastError();
  if (error == ERROR_SHARING_VIOLATION) {
    *ended = ReportSetupError(session, CatalogInUse);
  } else if (session.HasAdminRights || error != ERROR_ACCESS_DENIED) {
    *ended = EndWithoutCatalog(session, catalog, error);
  } else if (session.Command.Silent) {
    *ended = ReportSetupError(session, NeedsAdminRights);  // elevation asks the user, which a silent run never does
  } else {
    *ended = RestartElevated(session) ? ExitDone : ReportSetupError(session, NothingToUninstall);
  }
  return false;
}

// True when the held catalog has no record left.
bool CatalogHoldsNoRecord(const HeldCatalog& catalog) {
  CatalogRecord record;
  FileAccess file = HandleFileAccess(catalog.File);
  return !(file.Seek(file.Context, CatalogMagicSize) && ReadExact(file, &record, CatalogRecordSize));
}

// Ends an uninstall whose package is no longer in the catalog with the report of code:
// when no package is left at all (an uninstall of the last one stopped before its end),
// the last-package clean-up first.
uint32_t EndWithoutRecord(const SetupSession& session, UninstallRun& run, uint32_t code, const char* detail) {
  bool last = CatalogHoldsNoRecord(run.Catalog);
  CloseCatalog(run.Catalog);
  if (last) CleanUpLastPackage(session, run.Catalog);
  return ReportSetupError(session, code, detail);
}

// Checks the catalog's version, finishes or undoes what an earlier Setup left, and finds
// the package's record. False when the run ends here, with *ended its exit code.
bool FindRecord(const SetupSession& session, UninstallRun& run, uint32_t* ended) {
  FileAccess file = HandleFileAccess(run.Catalog.File);
  if (CheckCatalogVersionForUninstall(file))
    AskOrAbandon(session, "UnInstall Version Error", UninstallGoOn, UninstallAbandon, SmallMessageMode,
                 ExitCatalogVersion);
  uint32_t found = FindCatalogRecord(file, run.Key, &run.Record, &run.Offset);
  Recovery recovery;
  RecoverCatalogFolder(session, run.Catalog, found == CatalogRecordFound ? run.Record.LogName : "", &recovery);
  if (recovery.HandledRecordRemoved) {
    *ended = EndWithoutRecord(session, run, PackageRemoved, recovery.ProgramName);
    return false;
  }
  if (run.Catalog.File == INVALID_HANDLE_VALUE) {
    *ended = ReportSetupError(session, NothingToUninstall);
    return false;
  }
  found = FindCatalogRecord(HandleFileAccess(run.Catalog.File), run.Key, &run.Record, &run.Offset);
  if (found == CatalogRecordMissing) *ended = EndWithoutRecord(session, run, NotInCatalog, nullptr);
  if (found == CatalogRecordDamaged) *ended = ReportSetupError(session, BadCatalog);
  return found == CatalogRecordFound;
}

// Reads the package's uninstall log. False when the run ends here, with *ended its exit
// code.
bool ReadLog(const SetupSession& session, UninstallRun& run, uint32_t* ended) {
  uint32_t result = LogPathOf(run.Catalog, run.Record.LogName, "", run.LogPath) ? ReadLogFile(run.LogPath, &run.Log)
                                                                                 : LogNotOpened;
  if (result == LogOk) {
    // Setup knows now the files it will remove; its log is none of them, or nothing is
    // written. (Its open log is never deleted with the user settings or a shortcut.)
    if (RunLogIsWithin(run.Log.InstallFolder))
      *ended = RefuseRunLog(session, true);
    else if (!OpenRunLog())
      *ended = RefuseRunLog(session, false);
    return *ended == ExitDone;
  }
  *ended = result == LogNotOpened ? ReportSetupError(session, NoUninstallLog)
                                  : ReportSetupError(session, BadUninstallLog, UninstallLogResultText(result));
  return false;
}

// Starts what the package asks to run at its uninstall, and goes on without waiting.
void StartRunAtUninstall(const UninstallLog& log) {
  if (log.RunAtUninstall.FileLength)
    (void)CallShellExecute(nullptr, nullptr, log.RunAtUninstall.File, log.RunAtUninstall.Parameters,
                           log.InstallFolder, SW_SHOWNORMAL);
}

// Removes the log and the record once everything they list is gone. The log is first
// moved aside as "<log>.UNA.new": stopped there, the next Setup finds it and removes the
// record itself (recovery.h).
void RemoveLogAndRecord(const SetupSession& session, UninstallRun& run) {
  char aside[PathSize];
  bool moved = JoinPath(aside, run.LogPath, NewFileSuffix) && MoveIntoPlace(run.LogPath, aside);
  PassStep("log aside", aside);
  bool empty = false;
  if (RemoveCatalogRecordWhole(run.Catalog, run.Offset, &empty)) {
    LogLine("Catalog record removed", run.Key);
    if (DeletePath(moved ? aside : run.LogPath)) LogLine("Uninstall file removed", run.LogPath);
  }
  PassStep("log deleted", aside);
  CloseCatalog(run.Catalog);
  if (empty) CleanUpLastPackage(session, run.Catalog);
}

}  // namespace

uint32_t RunUninstall(const SetupSession& session) {
  UninstallRun& run = gUninstall;
  run.Key = session.Command.Key;
  LogLine("Uninstall key", run.Key);
  uint32_t ended = ExitDone;
  if (!HoldCatalog(session, run, &ended) || !FindRecord(session, run, &ended) || !ReadLog(session, run, &ended))
    return ended;
  const UninstallLog& log = run.Log;
  LogLine("Program", log.ProgramName);
  LogLine("Install folder", log.InstallFolder);
  // A timer running from the install folder is closed first, as a user would close it
  // (unless /NOCLOSEAPPLICATIONS keeps it running, its file then in use); the question
  // says so.
  char programFile[PathSize];
  bool closeTimers = !session.Command.KeepRunning &&
                     JoinPath(programFile, log.InstallFolder, log.ProgramName, ".exe") &&
                     RunningTimers(programFile, FindTimersOnly);
  char question[PathSize];
  JoinPath(question, "This action will uninstall ", log.ProgramName, " and cannot be undone.");
  if (closeTimers) BoundedAppend(question, PathSize, " It is running: Setup closes it first.");
  if (Ask(session, question, UninstallGoOn, UninstallAbandon, SmallMessageMode, FirstButtonAnswer) !=
      FirstButtonAnswer)
    EndSetup(ExitAbandoned);
  if (closeTimers) LogNumber("Timers closed", RunningTimers(programFile, CloseTimers));

  StartRunAtUninstall(log);
  RemoveListedFiles(session, log);
  RunRegistryCleanup(log);
  if (RemoveFolder(log.InstallFolder)) LogLine("Folder removed", log.InstallFolder);
  RemoveEmptyMakerFolder(log.InstallFolder);
  RemoveUserSettings(session, log.ProgramName);
  RemoveShortcuts(log.ProgramName);
  DeleteUninstallEntry(session, log.ProgramName);
  PassStep("entry deleted");
  RemoveLogAndRecord(session, run);
  return ReportSetupError(session, PackageRemoved, log.ProgramName);
}
