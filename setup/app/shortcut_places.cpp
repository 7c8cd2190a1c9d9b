/*
 * Builds the link paths of a program from its name and the shell's special folders, and deletes
 * the links found there. Removal composes its paths with the same functions and constants that
 * give the places, so a changed name or folder affects both. A path that cannot be composed is
 * skipped and the rest are still tried.
 */
#include <windows.h>
#include <shlobj.h>
#include "shortcut_places.h"
#include "bounded_text.h"
#include "folders.h"
#include "run_log.h"
#include "common/wide.h"
#include "win32_file.h"

namespace {

const char* const StartMenuSubfolder = "\\Programs\\Vostrane";
const char* const QuickLaunchSubfolder = "\\Microsoft\\Internet Explorer\\Quick Launch\\";

void DeleteLink(const char* link) {
  // An empty name marks a link whose path did not fit. Only a deletion that succeeded is logged.
  if (link[0] && DeletePath(link)) LogLine("Shortcut removed", link);
}

void RemoveStartMenuLinks(const char* folder, const char* programName) {
  char links[StartMenuLinkCount][PathSize];
  StartMenuLinks(folder, programName, links);
  for (auto& link : links) DeleteLink(link);
  (void)RemoveFolder(folder);
}

}  // namespace

bool StartMenuFolder(bool allUsers, char* out) {
  char root[PathSize];
  // The user's Start menu serves when allUsers is false or the common one cannot be found; only a
  // failure of both gives false.
  if (!(allUsers && GetSpecialFolder(CSIDL_COMMON_STARTMENU, root)) && !GetSpecialFolder(CSIDL_STARTMENU, root))
    return false;
  return JoinPath(out, root, StartMenuSubfolder);
}

void StartMenuLinks(const char* folder, const char* programName, char links[StartMenuLinkCount][PathSize]) {
  // The entries follow the order of ProgramLink, ReadMeLink and RemoveLink. For a program named
  // Demo they give \Demo.lnk, \Demo ReadMe.htm.lnk and \Remove Demo.lnk.
  const char* const before[StartMenuLinkCount] = {"\\", "\\", "\\Remove "};
  const char* const after[StartMenuLinkCount] = {".lnk", " ReadMe.htm.lnk", ".lnk"};
  for (int i = 0; i < StartMenuLinkCount; ++i) {
    char leaf[PathSize];
    if (!JoinPath(leaf, before[i], programName, after[i]) || !JoinPath(links[i], folder, leaf)) links[i][0] = 0;
  }
}

bool DesktopLink(const char* programName, char* out) {
  char desktop[PathSize];
  return GetSpecialFolder(CSIDL_DESKTOPDIRECTORY, desktop) && JoinPath(out, desktop, "\\", programName) &&
         BoundedAppend(out, PathSize, ".lnk");
}

bool QuickLaunchLink(const char* programName, char* out) {
  char appData[PathSize];
  return GetSpecialFolder(CSIDL_APPDATA, appData) && JoinPath(out, appData, QuickLaunchSubfolder, programName) &&
         BoundedAppend(out, PathSize, ".lnk");
}

void RemoveShortcuts(const char* programName) {
  char folder[PathSize];
  char root[PathSize];
  // Both Start menus are looked up directly, because StartMenuFolder would fall back to the user's
  // and hide that the common one is missing.
  if (GetSpecialFolder(CSIDL_COMMON_STARTMENU, root) && JoinPath(folder, root, StartMenuSubfolder))
    RemoveStartMenuLinks(folder, programName);
  if (GetSpecialFolder(CSIDL_STARTMENU, root) && JoinPath(folder, root, StartMenuSubfolder))
    RemoveStartMenuLinks(folder, programName);
  char link[PathSize];
  if (DesktopLink(programName, link)) DeleteLink(link);
  if (QuickLaunchLink(programName, link)) DeleteLink(link);
}
