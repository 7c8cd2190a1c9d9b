#include <windows.h>
#include "install/prepare_install.h"
#include "bounded_text.h"
#include "catalog_file.h"
#include "install/install_questions.h"
#include "folders.h"
#include "install/installer_window.h"
#include "install/log_name_check.h"
#include "install/package_file.h"
#include "install/prepared_install.h"
#include "install/silent_install.h"
#include "recovery.h"
#include "report.h"
#include "run_log.h"
#include "win32_file.h"
#include "setup/format/catalog.h"
#include "setup/format/uninstall_log.h"
#include "common/wide.h"

namespace {

// The prepared install; too large for the stack. At namespace scope, so that no guarded
// local static brings the C++ runtime's guard code into Setup.
PreparedInstall gPrepared;

void ComposeInformation(PreparedInstall& prepared) {
  const PackageInfo& package = prepared.Package;
  char* text = prepared.InformationText;
  text[0] = 0;
  BoundedAppendNumber(text, PathSize, package.Header.SizeKb);
  BoundedAppend(text, PathSize, "Kb of HardDrive space is required for ");
  BoundedAppendNumber(text, PathSize, package.ExtractedCount);
  BoundedAppend(text, PathSize, " files\r\n");
  if (!prepared.KeyInCatalog) return;
  BoundedAppend(text, PathSize, "This program is installed already and ");
  uint32_t installed = prepared.InstalledVersion;
  uint32_t offered = package.VersionNumber;
  BoundedAppend(text, PathSize,
                installed < offered   ? "this version is an upgrade."
                : installed > offered ? "the installed version is newer."
                                      : "it is the same version.");
  if (package.Header.Flags & FlagOftenRunning) {
    BoundedAppend(text, PathSize, "\r\n");
    BoundedAppend(text, PathSize, prepared.ProgramName);
    BoundedAppend(text, PathSize, " is often running. Confirm that it is not before installing.");
  }
}

// Opens the catalog, checks its version, finishes or undoes what an earlier Setup left
// in the catalog folder, and looks for the package's key. Returns 0, or CatalogInUse
// when another Setup holds the catalog.
uint32_t OpenCatalogForInstall(const SetupSession& session, PreparedInstall& prepared) {
  HeldCatalog& catalog = prepared.Catalog;
  (void)MakeFolder(catalog.Folder);
  char path[PathSize];
  if (!CatalogFolderPath(catalog, CatalogFileName, path)) return 0;
  catalog.File = OpenExclusive(path, OPEN_EXISTING);
  if (catalog.File == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION) return CatalogInUse;
  if (catalog.File == INVALID_HANDLE_VALUE) catalog.File = OpenExclusive(path, CREATE_NEW);
  if (catalog.File == INVALID_HANDLE_VALUE) return 0;
  bool newer = false;
  if (CheckCatalogVersionForInstall(HandleFileAccess(catalog.File), &newer) &&
      Ask(session,
          "This version may not work well with programs currently installed. There is possibly a newer version "
          "available.",
          InstallGoOn, InstallAbandon, SmallMessageMode, SecondButtonAnswer) != FirstButtonAnswer) {
    CloseCatalog(catalog);
    EndSetup(AbandonCode(session, ExitCatalogVersion));
  }
  prepared.NewerCatalog = newer;
  Recovery recovery;
  RecoverCatalogFolder(session, catalog, prepared.Package.Header.LogName, &recovery);
  if (catalog.File == INVALID_HANDLE_VALUE) return 0;
  CatalogRecord record;
  uint32_t found =
      FindCatalogRecord(HandleFileAccess(catalog.File), prepared.Package.Header.Key, &record, &prepared.CatalogOffset);
  prepared.KeyInCatalog = found != CatalogRecordMissing;
  if (found == CatalogRecordFound) prepared.InstalledVersion = CatalogRecordVersion(record);
  return 0;
}

// Deletes the new files that an Extract run, stopped before its moves, left beside Setup.
void RemoveExtractLeftovers(const char* setupFolder, const PreparedInstall& prepared) {
  for (uint32_t i = 0; i < prepared.Package.Header.FileCount; ++i) {
    char path[PathSize];
    if (JoinPath(path, setupFolder, prepared.FileNames[i], NewFileSuffix)) (void)DeletePath(path);
  }
}

// Whether the /LOG= file is one that the install would write: in the install folder, or a
// file of the package beside Setup (Extract writes there) or its new file.
bool LogIsInstalledFile(const SetupSession& session, const PreparedInstall& prepared) {
  char folder[PathSize];
  if (TakeInstallFolder(prepared.DefaultFolder, InstallFolderRoom(prepared.Package), prepared.Catalog.Folder,
                        folder) == FolderTaken &&
      RunLogIsWithin(folder))
    return true;
  for (uint32_t i = 0; i < prepared.Package.Header.FileCount; ++i) {
    char path[PathSize], newPath[PathSize];
    if (JoinPath(path, session.SetupFolder, prepared.FileNames[i]) && JoinPath(newPath, path, NewFileSuffix) &&
        (RunLogIs(path) || RunLogIs(newPath)))
      return true;
  }
  return false;
}

// Ends install mode before its window with the report of error.
uint32_t Refuse(const SetupSession& session, PreparedInstall& prepared, uint32_t error, const char* detail) {
  CloseCatalog(prepared.Catalog);
  return ReportSetupError(session, error, detail);
}

}  // namespace

uint32_t PrepareInstall(const SetupSession& session) {
  PreparedInstall& prepared = gPrepared;
  prepared.PackageFile = INVALID_HANDLE_VALUE;
  prepared.Catalog.File = INVALID_HANDLE_VALUE;
  char baseFolder[PathSize];
  DefaultFolders(session.MachineScope, baseFolder, prepared.Catalog.Folder);
  JoinPath(prepared.SetupCopyFile, prepared.Catalog.Folder, "\\Setup.exe");
  char detail[PathSize];
  uint32_t error = ReadPackage(session.SetupFolder, prepared, detail);
  if (error) return Refuse(session, prepared, error, detail);
  const PackageInfo& package = prepared.Package;
  JoinPath(prepared.DefaultFolder, baseFolder, "\\", prepared.ProgramName);
  if (session.Command.InstallFolder[0]) BoundedCopy(prepared.DefaultFolder, PathSize, session.Command.InstallFolder);
  LogLine("Program", prepared.ProgramName);
  LogLine("Version", package.DisplayVersion);
  LogLine("Package key", package.Header.Key);
  LogLine("Catalog folder", prepared.Catalog.Folder);
  // Setup knows now every file it may write; its log is none of them, or nothing is written.
  if (LogIsInstalledFile(session, prepared)) return RefuseRunLog(session, true);
  if (!OpenRunLog()) return RefuseRunLog(session, false);
  error = OpenCatalogForInstall(session, prepared);
  if (!error) error = CheckLogNameFree(prepared, detail);
  if (error) return Refuse(session, prepared, error, detail);
  RemoveExtractLeftovers(session.SetupFolder, prepared);
  ComposeInformation(prepared);
  return session.Command.Silent ? RunSilentInstall(session, prepared) : ShowInstallerWindow(session, prepared);
}
