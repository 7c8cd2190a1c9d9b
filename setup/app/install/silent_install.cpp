#include <windows.h>
#include "install/silent_install.h"
#include "catalog_file.h"
#include "folders.h"
#include "install/after_install.h"
#include "report.h"
#include "run_log.h"

uint32_t RunSilentInstall(const SetupSession& session, PreparedInstall& prepared) {
  LogLine("Licence", "accepted by the one who chose /S");
  const PackageInfo& package = prepared.Package;
  if (prepared.KeyInCatalog && prepared.InstalledVersion > package.VersionNumber) {
    LogLine("Not installed", "a newer version of the program is installed and is not overwritten");
    CloseCatalog(prepared.Catalog);
    return ExitNewerInstalled;
  }
  char folder[PathSize];
  uint32_t problem =
      TakeInstallFolder(prepared.DefaultFolder, InstallFolderRoom(package), prepared.Catalog.Folder, folder);
  if (problem != FolderTaken) {
    CloseCatalog(prepared.Catalog);
    return ReportSetupError(session, InstallFolderRefused, InstallFolderProblemText(problem));
  }
  bool allUsers = session.Command.Scope == ScopeAllUsers;
  InstallTarget target = MakeInstallTarget(prepared.ProgramName, folder, false, allUsers);
  return InstallAndFinish(session, prepared, target, DefaultInstallChoices(session.MachineScope), nullptr);
}
