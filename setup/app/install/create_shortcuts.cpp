#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>
#include "install/create_shortcuts.h"
#include "bounded_text.h"
#include "folders.h"
#include "run_log.h"
#include "shortcut_places.h"
#include "system_calls.h"
#include "common/wide.h"

namespace {

// Writes one link file through the shell-link object: target started with arguments in
// folder (none when empty).
void MakeShellLink(const SetupSession& session, const char* target, const char* link, const char* arguments,
                   const char* folder) {
  if (!link[0]) return;
  IShellLinkW* shellLink = nullptr;
  if (FAILED(CallCoCreateInstance(__uuidof(ShellLink), __uuidof(IShellLinkW), reinterpret_cast<void**>(&shellLink))))
    return;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(shellLink->QueryInterface(__uuidof(IPersistFile), reinterpret_cast<void**>(&file)))) {
    Wide wideTarget(target);
    (void)shellLink->SetPath(wideTarget);
    if (arguments[0]) (void)shellLink->SetArguments(Wide(arguments));
    if (folder[0]) (void)shellLink->SetWorkingDirectory(Wide(folder));
    (void)shellLink->SetIconLocation(wideTarget, 0);
    if (SUCCEEDED(file->Save(Wide(link), TRUE))) LogLine(session, "Shortcut", link);
    file->Release();
  }
  shellLink->Release();
}

}  // namespace

void CreateShortcuts(const SetupSession& session, const PreparedInstall& prepared, const InstallTarget& target,
                     const InstallChoices& choices) {
  bool initialised = SUCCEEDED(CallCoInitialize());
  const char* name = prepared.ProgramName;
  const char* folder = target.Folder;
  char menu[PathSize];
  if (choices.ProgramLink && StartMenuFolder(target.AllUsers, menu)) {
    (void)CreateDirectoryW(Wide(menu), nullptr);
    char links[StartMenuLinkCount][PathSize];
    StartMenuLinks(menu, name, links);
    MakeShellLink(session, target.ProgramFile, links[ProgramLink], "", folder);
    if (choices.ReadMeLink) MakeShellLink(session, target.ReadMeFile, links[ReadMeLink], "", folder);
    if (choices.UninstallLink) {
      char arguments[PathSize];
      JoinPath(arguments, "\\", prepared.Package.Header.Key);
      MakeShellLink(session, prepared.SetupCopyFile, links[RemoveLink], arguments, "");
    }
  }
  char link[PathSize];
  if (choices.DesktopLink && DesktopLink(name, link)) MakeShellLink(session, target.ProgramFile, link, "", folder);
  if (choices.QuickLaunchLink && QuickLaunchLink(name, link))
    MakeShellLink(session, target.ProgramFile, link, "", folder);
  if (initialised) CallCoUninitialize();
}
