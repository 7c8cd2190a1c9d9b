#include <windows.h>
#include "install/after_install.h"
#include "install/create_shortcuts.h"
#include "install/install_run.h"
#include "report.h"
#include "shell_start.h"

uint32_t InstallAndFinish(const SetupSession& session, PreparedInstall& prepared, const InstallTarget& target,
                          const InstallChoices& choices, HWND owner) {
  char notice[PathSize];
  uint32_t timersClosed = 0;
  uint32_t code = RunInstall(session, prepared, target, notice, &timersClosed);
  if (!target.Extract) CreateShortcuts(prepared, target, choices);
  NoticeWithWebsite(session, notice, owner);
  if (choices.ViewReadMe) StartAsDesktopUser(session, target.ReadMeFile);
  // One start brings back every count that the closed timers kept.
  if (choices.RunProgram || timersClosed) StartAsDesktopUser(session, target.ProgramFile);
  return code;
}
