// The install run and what follows it, the same for the installer window and a silent run.
#include <windows.h>
#include "setup_state.h"
#include "report.h"
#include "shell_start.h"

InstallChoices DefaultInstallChoices() {
  InstallChoices choices = {};
  choices.ProgramLink = true;
  // An install for the current user only is not in the machine's list of programs that an
  // administrator sees, so its own "Remove" link is made.
  choices.UninstallLink = !State.MachineScope;
  return choices;
}

void InstallAndFinish(const InstallChoices& choices, HWND owner) {
  char notice[PathSize];
  RunInstall(notice);
  if (choices.ViewReadMe) StartAsDesktopUser(State.ReadMeFile);
  if (choices.RunProgram) StartAsDesktopUser(State.ProgramFile);
  if (!State.ExtractMode) CreateShortcuts(choices);
  NoticeWithWebsite(notice, owner);
}
