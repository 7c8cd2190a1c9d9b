// The silent install (/S): no window and no question. It takes the package's defaults,
// the folder of /D= and the scope of /ALLUSERS or /CURRENTUSER, and each question's safe
// answer; the outcome is the exit code and the log.
#include <windows.h>
#include "setup_state.h"
#include "bounded_text.h"
#include "catalog_file.h"
#include "folders.h"
#include "report.h"
#include "run_log.h"

void RunSilentInstall() {
  LogLine("Licence", "accepted by the one who chose /S");
  if (State.KeyInCatalog && State.InstalledVersion > State.Package.VersionNumber) {
    LogLine("Not installed", "a newer version of the program is installed and is not overwritten");
    CloseCatalog();
    State.ExitCode = ExitNewerInstalled;
    return;
  }
  char folder[PathSize];
  uint32_t problem = TakeInstallFolder(State.InstallFolder, folder);
  if (problem != FolderTaken) {
    CloseCatalog();
    return ReportSetupError(InstallFolderRefused, InstallFolderProblemText(problem));
  }
  JoinPath(State.InstallFolder, folder, "\\");
  JoinPath(State.ProgramFile, State.InstallFolder, State.Package.ProgramName, ".exe");
  JoinPath(State.ReadMeFile, State.InstallFolder, "ReadMe.htm");
  State.ExtractMode = 0;
  State.AllUsers = State.Command.Scope == ScopeAllUsers ? 1 : 0;
  InstallAndFinish(DefaultInstallChoices(), nullptr);
}
