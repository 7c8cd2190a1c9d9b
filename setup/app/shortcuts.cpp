// The Start-menu, desktop and Quick Launch shortcuts: made after a Normal install,
// deleted by name at uninstall.
#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>
#include "setup_state.h"
#include "system_calls.h"
#include "bounded_text.h"
#include "folders.h"
#include "run_log.h"

namespace {

const char* const StartMenuSubfolder = "\\Programs\\Vostrane";
const char* const QuickLaunchSubfolder = "\\Microsoft\\Internet Explorer\\Quick Launch\\";

// The Start-menu folder of the scope, "\Programs\Vostrane" under the common or the
// user's Start menu.
bool StartMenuFolder(bool allUsers, char* out) {
  char root[PathSize];
  // The common Start menu is tried only for allUsers; when Windows cannot give it, the user's own
  // Start menu is taken instead, so a link for all users can end up there. False is returned only
  // when the user's folder cannot be found either.
  if (!(allUsers && GetSpecialFolder(CSIDL_COMMON_STARTMENU, root)) &&
      !GetSpecialFolder(CSIDL_STARTMENU, root))
    return false;
  return JoinPath(out, root, StartMenuSubfolder);
}

// The three Start-menu link names of the program, in the order Program, ReadMe, UnInstall;
// a name that does not fit is left empty, never cut.
void StartMenuLinks(const char* folder, const char* programName, char links[3][PathSize]) {
  // For the program "Editor" the pieces give "\Editor.lnk", "\Editor ReadMe.htm.lnk" and "\Remove
  // Editor.lnk". Install and uninstall both build their names here, so a change leaves the links
  // of earlier installs behind.
  const char* const before[3] = {"\\", "\\", "\\Remove "};
  const char* const after[3] = {".lnk", " ReadMe.htm.lnk", ".lnk"};
  for (int i = 0; i < 3; ++i) {
    char leaf[PathSize];
    if (!JoinPath(leaf, before[i], programName, after[i]) || !JoinPath(links[i], folder, leaf))
      links[i][0] = 0;
  }
}

bool DesktopLink(const char* programName, char* out) {
  char desktop[PathSize];
  return GetSpecialFolder(CSIDL_DESKTOPDIRECTORY, desktop) &&
         JoinPath(out, desktop, "\\", programName) && BoundedAppend(out, PathSize, ".lnk");
}

bool QuickLaunchLink(const char* programName, char* out) {
  char appData[PathSize];
  return GetSpecialFolder(CSIDL_APPDATA, appData) &&
         JoinPath(out, appData, QuickLaunchSubfolder, programName) &&
         BoundedAppend(out, PathSize, ".lnk");
}

// An empty name is one that did not fit and is passed over. A link that was never made fails in
// DeleteFileA and leaves no line in the log.
void DeleteLink(const char* link) {
  if (link[0] && DeleteFileA(link)) LogLine("Shortcut removed", link);
}

void RemoveStartMenuLinks(const char* folder, const char* programName) {
  char links[3][PathSize];
  StartMenuLinks(folder, programName, links);
  // All three names are tried, whichever were chosen at install. The folder is shared by programs,
  // and RemoveDirectoryA takes only an empty one, so it stays while another program's links are in
  // it.
  for (auto& link : links) DeleteLink(link);
  (void)RemoveDirectoryA(folder);
}

}  // namespace

// Writes one link file through the shell-link object.
void MakeShellLink(const char* target, const char* link, bool withArguments, const char* arguments) {
  // StartMenuLinks leaves a name empty when it does not fit; no link is made for it.
  if (!link[0]) return;
  IShellLinkA* shellLink = nullptr;
  if (FAILED(CallCoCreateInstance(__uuidof(ShellLink), __uuidof(IShellLinkA), reinterpret_cast<void**>(&shellLink))))
    return;
  // The link's contents are set through IShellLinkA, but only IPersistFile of the same object can
  // write them to disk.
  IPersistFile* file = nullptr;
  if (SUCCEEDED(shellLink->QueryInterface(__uuidof(IPersistFile), reinterpret_cast<void**>(&file)))) {
    (void)shellLink->SetPath(target);
    if (withArguments) (void)shellLink->SetArguments(arguments);
    (void)shellLink->SetIconLocation(target, 0);
    wchar_t wide[MAX_PATH];
    // Save wants a wide path. A link path that needs more than 260 wide characters with its ending
    // null converts to 0, and the link is neither saved nor logged.
    if (MultiByteToWideChar(CP_ACP, 0, link, -1, wide, MAX_PATH) > 0 && SUCCEEDED(file->Save(wide, TRUE)))
      LogLine("Shortcut", link);
    file->Release();
  }
  shellLink->Release();
}

void CreateShortcuts(const InstallChoices& choices) {
  // Each successful initialisation needs its own uninitialise, also when COM was already running
  // on this thread; after a failure there must be none.
  bool initialised = SUCCEEDED(CallCoInitialize());
  const char* name = State.Package.ProgramName;
  // The ReadMe and Remove links depend on this choice: without the Program link neither is made,
  // whatever their own flags say.
  if (choices.ProgramLink) {
    char folder[PathSize];
    if (StartMenuFolder(State.AllUsers != 0, folder)) {
      (void)CreateDirectoryA(folder, nullptr);
      char links[3][PathSize];
      StartMenuLinks(folder, name, links);
      MakeShellLink(State.ProgramFile, links[0], false, "");
      if (choices.ReadMeLink) MakeShellLink(State.ReadMeFile, links[1], false, "");
      if (choices.UninstallLink) {
        // The link starts Setup's copy with a backslash and the package key, such as "\AB12" for
        // the key "AB12", which is the uninstall form of the command line.
        char arguments[16];
        JoinPath(arguments, "\\", State.Package.Header.Key);
        MakeShellLink(State.SetupCopyFile, links[2], true, arguments);
      }
    }
  }
  char link[PathSize];
  if (choices.DesktopLink && DesktopLink(name, link))
    MakeShellLink(State.ProgramFile, link, false, "");
  if (choices.QuickLaunchLink && QuickLaunchLink(name, link))
    MakeShellLink(State.ProgramFile, link, false, "");
  if (initialised) CallCoUninitialize();
}

void RemoveShortcuts(const char* programName) {
  char folder[PathSize];
  char root[PathSize];
  // Nothing here tells which Start menu the install used, and StartMenuFolder may have fallen back
  // to the user's, so both are cleared.
  if (GetSpecialFolder(CSIDL_COMMON_STARTMENU, root) && JoinPath(folder, root, StartMenuSubfolder))
    RemoveStartMenuLinks(folder, programName);
  if (GetSpecialFolder(CSIDL_STARTMENU, root) && JoinPath(folder, root, StartMenuSubfolder))
    RemoveStartMenuLinks(folder, programName);
  char link[PathSize];
  if (DesktopLink(programName, link)) DeleteLink(link);
  if (QuickLaunchLink(programName, link)) DeleteLink(link);
}
