#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstring>

#include "install/create_shortcuts.h"
#include "bounded_text.h"
#include "folders.h"
#include "run_log.h"
#include "shortcut_places.h"
#include "system_calls.h"
#include "text_forms.h"
#include "common/wide.h"
#include "win32_file.h"

namespace {

// The target as the link holds it: the path itself, or, when the ANSI code page cannot
// hold the path, its short form where the disk has one, since some readers of links keep
// only the link's ANSI copy of its target (Wine among them) and could not follow it.
void LinkTarget(const char* target, wchar_t* out) {
  char ansi[PathSize];
  Utf8ToUtf16(target, out, MAX_PATH);
  if (WideToAnsi(out, ansi, PathSize)) return;
  wchar_t shortForm[MAX_PATH];
  DWORD length = GetShortPathNameW(out, shortForm, MAX_PATH);
  if (length > 0 && length < MAX_PATH && WideToAnsi(shortForm, ansi, PathSize))
    std::memcpy(out, shortForm, (length + 1) * sizeof(wchar_t));
}

// Writes one link file through the shell-link object: target started with arguments in
// folder (none when empty).
void MakeShellLink(const char* target, const char* link, const char* arguments,
                   const char* folder) {
  if (!link[0]) return;
  IShellLinkW* shellLink = nullptr;
  if (FAILED(CallCoCreateInstance(__uuidof(ShellLink), __uuidof(IShellLinkW), reinterpret_cast<void**>(&shellLink))))
    return;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(shellLink->QueryInterface(__uuidof(IPersistFile), reinterpret_cast<void**>(&file)))) {
    wchar_t path[MAX_PATH];
    LinkTarget(target, path);
    (void)shellLink->SetPath(path);
    if (arguments[0]) (void)shellLink->SetArguments(Wide(arguments));
    if (folder[0]) (void)shellLink->SetWorkingDirectory(Wide(folder));
    (void)shellLink->SetIconLocation(Wide(target), 0);
    if (SUCCEEDED(file->Save(Wide(link), TRUE))) LogLine("Shortcut", link);
    file->Release();
  }
  shellLink->Release();
}

}  // namespace

void CreateShortcuts(const PreparedInstall& prepared, const InstallTarget& target,
                     const InstallChoices& choices) {
  bool initialised = SUCCEEDED(CallCoInitialize());
  const char* name = prepared.ProgramName;
  const char* folder = target.Folder;
  char menu[PathSize];
  if (choices.ProgramLink && StartMenuFolder(target.AllUsers, menu)) {
    (void)MakeFolder(menu);
    char links[StartMenuLinkCount][PathSize];
    StartMenuLinks(menu, name, links);
    MakeShellLink(target.ProgramFile, links[ProgramLink], "", folder);
    if (choices.ReadMeLink) MakeShellLink(target.ReadMeFile, links[ReadMeLink], "", folder);
    if (choices.UninstallLink) {
      char arguments[PathSize];
      JoinPath(arguments, "\\", prepared.Package.Header.Key);
      MakeShellLink(prepared.SetupCopyFile, links[RemoveLink], arguments, "");
    }
  }
  char link[PathSize];
  if (choices.DesktopLink && DesktopLink(name, link)) MakeShellLink(target.ProgramFile, link, "", folder);
  if (choices.QuickLaunchLink && QuickLaunchLink(name, link))
    MakeShellLink(target.ProgramFile, link, "", folder);
  if (initialised) CallCoUninitialize();
}
