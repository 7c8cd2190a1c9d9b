#include <windows.h>
#include <shlobj.h>
#include "folders.h"
#include "setup_state.h"
#include "system_calls.h"
#include "bounded_text.h"
#include "setup/format/uninstall_log.h"
#include "common/text.h"

bool GetSpecialFolder(int csidl, char* out) {
  char path[MAX_PATH] = {};
  out[0] = 0;
  if (FAILED(CallGetFolderPath(csidl, path)) || !path[0])
    return false;
  return BoundedCopy(out, PathSize, path);
}

bool LocalMakerFolder(char* out) {
  if (!GetSpecialFolder(CSIDL_LOCAL_APPDATA, out)) return false;
  if (!BoundedAppend(out, PathSize, "\\Vostrane")) return false;
  (void)CreateDirectoryA(out, nullptr);
  return true;
}

void SetDefaultFolders() {
  if (State.HasAdminRights)
    (void)GetSpecialFolder(CSIDL_PROGRAM_FILES, State.BaseFolder);
  else
    (void)LocalMakerFolder(State.BaseFolder);
  char common[PathSize];
  if (State.HasAdminRights && GetSpecialFolder(CSIDL_PROGRAM_FILES_COMMON, common))
    JoinPath(State.CatalogFolder, common, "\\Plovane");
  else
    JoinPath(State.CatalogFolder, State.BaseFolder, "\\Plovane");
}

bool JoinPath(char* out, const char* first, const char* second, const char* third) {
  bool whole = BoundedCopy(out, PathSize, first);
  whole = BoundedAppend(out, PathSize, second) && whole;
  return BoundedAppend(out, PathSize, third) && whole;
}

uint32_t LongestInstalledName() {
  const PackageInfo& package = State.Package;
  uint32_t longest = TextLength("ReadMe.htm");
  uint32_t program = TextLength(package.ProgramName) + TextLength(".exe");
  if (program > longest) longest = program;
  for (uint32_t i = 0; i < package.Header.FileCount; ++i) {
    uint32_t length = TextLength(package.FileNames[i]);
    if (length > longest) longest = length;
  }
  return longest;
}

uint32_t InstallFolderLimit() {
  // Paths go through the ANSI file functions, which take at most MAX_PATH - 1
  // characters: folder, backslash, name, and ".new" while the file is being written.
  uint32_t longest = LongestInstalledName() + TextLength(NewFileSuffix);
  uint32_t room = MAX_PATH - 1;
  return longest + 2 > room ? 0 : room - 1 - longest;
}
