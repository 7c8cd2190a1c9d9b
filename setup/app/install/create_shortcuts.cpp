#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>
#include "install/create_shortcuts.h"
#include "bounded_text.h"
#include "folders.h"
#include "run_log.h"
#include "shortcut_places.h"
#include "system_calls.h"

namespace {

// Writes one link file through the shell-link object.
void MakeShellLink(const SetupSession& session, const char* target, const char* link, const char* arguments) {
  if (!link[0]) return;
  IShellLinkA* shellLink = nullptr;
  if (FAILED(CallCoCreateInstance(__uuidof(ShellLink), __uuidof(IShellLinkA), reinterpret_cast<void**>(&shellLink))))
    return;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(shellLink->QueryInterface(__uuidof(IPersistFile), reinterpret_cast<void**>(&file)))) {
    (void)shellLink->SetPath(target);
    if (arguments[0]) (void)shellLink->SetArguments(arguments);
    (void)shellLink->SetIconLocation(target, 0);
    wchar_t wide[MAX_PATH];
    if (MultiByteToWideChar(CP_ACP, 0, link, -1, wide, MAX_PATH) > 0 && SUCCEEDED(file->Save(wide, TRUE)))
      LogLine(session, "Shortcut", link);
    file->Release();
  }
  shellLink->Release();
}

}  // namespace

void CreateShortcuts(const SetupSession& session, const PackageInfo& package, const InstallTarget& target,
                     const InstallChoices& choices, const char* setupCopy) {
  bool initialised = SUCCEEDED(CallCoInitialize());
  const char* name = package.ProgramName;
  char folder[PathSize];
  if (choices.ProgramLink && StartMenuFolder(target.AllUsers, folder)) {
    (void)CreateDirectoryA(folder, nullptr);
    char links[StartMenuLinkCount][PathSize];
    StartMenuLinks(folder, name, links);
    MakeShellLink(session, target.ProgramFile, links[ProgramLink], "");
    if (choices.ReadMeLink) MakeShellLink(session, target.ReadMeFile, links[ReadMeLink], "");
    if (choices.UninstallLink) {
      char arguments[PathSize];
      JoinPath(arguments, "\\", package.Header.Key);
      MakeShellLink(session, setupCopy, links[RemoveLink], arguments);
    }
  }
  char link[PathSize];
  if (choices.DesktopLink && DesktopLink(name, link)) MakeShellLink(session, target.ProgramFile, link, "");
  if (choices.QuickLaunchLink && QuickLaunchLink(name, link)) MakeShellLink(session, target.ProgramFile, link, "");
  if (initialised) CallCoUninitialize();
}
