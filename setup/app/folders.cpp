#include <windows.h>
#include <shlobj.h>
#include "folders.h"
#include "system_calls.h"
#include "bounded_text.h"
#include "setup/format/names.h"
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

void DefaultFolders(bool machineScope, char* baseFolder, char* catalogFolder) {
  if (machineScope)
    (void)GetSpecialFolder(CSIDL_PROGRAM_FILES, baseFolder);
  else
    (void)LocalMakerFolder(baseFolder);
  char common[PathSize];
  if (machineScope && GetSpecialFolder(CSIDL_PROGRAM_FILES_COMMON, common))
    JoinPath(catalogFolder, common, "\\", CatalogFolderName);
  else
    JoinPath(catalogFolder, baseFolder, "\\", CatalogFolderName);
}

bool JoinPath(char* out, const char* first, const char* second, const char* third) {
  bool whole = BoundedCopy(out, PathSize, first);
  whole = BoundedAppend(out, PathSize, second) && whole;
  return BoundedAppend(out, PathSize, third) && whole;
}

namespace {

// The longest name that is appended to the install folder (after its backslash).
uint32_t LongestInstalledName(const PackageInfo& package) {
  uint32_t longest = TextLength("ReadMe.htm");
  uint32_t program = TextLength(package.ProgramName) + TextLength(".exe");
  if (program > longest) longest = program;
  for (uint32_t i = 0; i < package.Header.FileCount; ++i) {
    uint32_t length = TextLength(package.FileNames[i]);
    if (length > longest) longest = length;
  }
  return longest;
}

}  // namespace

uint32_t InstallFolderLimit(const PackageInfo& package) {
  // Paths go through the ANSI file functions, which take at most MAX_PATH - 1
  // characters: folder, backslash, name, and ".new" while the file is being written.
  uint32_t longest = LongestInstalledName(package) + TextLength(NewFileSuffix);
  uint32_t room = MAX_PATH - 1;
  return longest + 2 > room ? 0 : room - 1 - longest;
}

namespace {

// path with its longest existing part written in long names ("C:\PROGRA~1\New" becomes
// "C:\Program Files\New"), so that two spellings of one folder compare equal.
void LongForm(const char* path, char* out) {
  BoundedCopy(out, PathSize, path);
  char head[PathSize];
  BoundedCopy(head, PathSize, path);
  uint32_t cut = TextLength(head);
  while (cut > 3) {
    char longHead[PathSize];
    DWORD length = GetLongPathNameA(head, longHead, PathSize);
    if (length > 0 && length < PathSize) {
      JoinPath(out, longHead, path + cut);
      return;
    }
    while (cut > 0 && head[cut - 1] != '\\') --cut;
    if (cut > 0) head[--cut] = 0;
  }
}

}  // namespace

bool IsInCatalogFolder(const char* folder, const char* catalogFolder) {
  char longFolder[PathSize];
  char longCatalog[PathSize];
  LongForm(folder, longFolder);
  LongForm(catalogFolder, longCatalog);
  return IsFolderOrInside(folder, catalogFolder) || IsFolderOrInside(longFolder, longCatalog);
}

uint32_t TakeInstallFolder(const char* typed, uint32_t limit, const char* catalogFolder, char* out) {
  char full[PathSize];
  DWORD length = typed[0] ? GetFullPathNameA(typed, PathSize, full, nullptr) : 0;
  if (length == 0) return FolderMissing;
  while (length > 3 && full[length - 1] == '\\') full[--length] = 0;
  if (length >= PathSize || length > limit) return FolderTooLong;
  if (full[length - 1] == '\\') full[--length] = 0;  // a drive root such as C:
  if (IsInCatalogFolder(full, catalogFolder)) return FolderInCatalog;
  BoundedCopy(out, PathSize, full);
  return FolderTaken;
}

const char* InstallFolderProblemText(uint32_t problem) {
  switch (problem) {
    case FolderMissing: return "Please enter the folder to install to.";
    case FolderTooLong: return "The install folder is too long. Please choose a shorter folder.";
    case FolderInCatalog:
      return "The install folder is Setup's own catalog folder or lies inside it. Please choose another "
             "folder.";
  }
  return "";
}

bool IsUserCatalogFolder(const char* folder) {
  char local[PathSize];
  char catalog[PathSize];
  return GetSpecialFolder(CSIDL_LOCAL_APPDATA, local) && JoinPath(catalog, local, "\\Vostrane\\", CatalogFolderName) &&
         BoundedAppend(catalog, PathSize, "\\") && lstrcmpiA(folder, catalog) == 0;
}

void EmptyFolder(const char* folder) {
  DWORD attributes = GetFileAttributesA(folder);
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    char pattern[PathSize];
    if (!JoinPath(pattern, folder, "\\*")) return;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        char path[PathSize];
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && JoinPath(path, folder, "\\", found.cFileName))
          (void)DeleteFileA(path);
      } while (FindNextFileA(search, &found));
      FindClose(search);
    }
  }
  (void)RemoveDirectoryA(folder);
}
