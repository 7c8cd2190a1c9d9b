/*
 * Finds the special folders and builds Setup's default folders from them, decides whether a typed
 * install folder can be used, and makes, empties and removes folders. InstallFolderRoom measures
 * the package's names, and TakeInstallFolder holds the typed folder to that room before it checks
 * its form and its distance from the catalog folder. MakeMissingFolders counts what it made, and
 * RemoveMadeFolders needs that count with the same path to undo it. Paths travel as UTF-8 in
 * buffers of PathSize bytes.
 */
#include <windows.h>
#include <shlobj.h>
#include <initializer_list>
#include "folders.h"
#include "text_forms.h"
#include "bounded_text.h"
#include "system_calls.h"
#include "setup/format/names.h"
#include "setup/format/uninstall_log.h"
#include "common/text.h"
#include "common/wide.h"
#include "win32_file.h"

bool GetSpecialFolder(int csidl, char* out) {
  // Emptied first, so that the test of out[0] also catches a call that succeeds without giving a
  // path.
  out[0] = 0;
  return SUCCEEDED(CallGetFolderPath(csidl, out)) && out[0];
}

bool LocalMakerFolder(char* out, bool make) {
  if (!GetSpecialFolder(CSIDL_LOCAL_APPDATA, out)) return false;
  if (!BoundedAppend(out, PathSize, "\\Vostrane")) return false;
  if (make) (void)MakeFolder(out);
  return true;
}

void DefaultFolders(bool machineScope, char* baseFolder, char* catalogFolder, bool make) {
  if (machineScope)
    (void)GetSpecialFolder(CSIDL_PROGRAM_FILES, baseFolder);
  else
    (void)LocalMakerFolder(baseFolder, make);
  char common[PathSize];
  // Without a common program folder the machine's catalog folder goes under the base folder, as
  // the user's does.
  if (machineScope && GetSpecialFolder(CSIDL_PROGRAM_FILES_COMMON, common))
    JoinPath(catalogFolder, common, "\\", CatalogFolderName);
  else
    JoinPath(catalogFolder, baseFolder, "\\", CatalogFolderName);
}

bool JoinPath(char* out, const char* first, const char* second, const char* third) {
  out[0] = 0;
  return AppendTexts(out, first, second, third);
}

bool SamePath(const char* a, const char* b) {
  // Compares text only: "C:\a" and "C:\a\" are different here.
  return CompareStringOrdinal(Wide(a), -1, Wide(b), -1, TRUE) == CSTR_EQUAL;
}

namespace {

// The number of UTF-16 units of a UTF-8 text.
uint32_t Units(const char* text) {
  uint32_t units = 0;
  for (const char* p = text; *p; ++p) {
    auto byte = static_cast<unsigned char>(*p);
    // Continuation bytes (10xxxxxx) add nothing. A lead byte from 0xF0 starts a four-byte
    // character, which takes a surrogate pair in UTF-16, so it counts two.
    if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

// A name appended to the install folder (after its backslash), written while it is new.
void TakeName(const char* name, const char* ending, FolderRoom* longest) {
  char written[PathSize];
  if (!JoinPath(written, name, ending, NewFileSuffix)) {
    // A name too long for the buffer sets both lengths to 600, which makes InstallFolderRoom give
    // no room at all.
    longest->Units = longest->Bytes = PathSize;
    return;
  }
  // The two maxima are kept apart, since the name with the most units need not be the one with the
  // most bytes.
  if (Units(written) > longest->Units) longest->Units = Units(written);
  if (TextLength(written) > longest->Bytes) longest->Bytes = TextLength(written);
}

// path with its longest existing part written in long names ("C:\PROGRA~1\New" becomes
// "C:\Program Files\New"), so that two spellings of one folder compare equal.
void LongForm(const char* path, char* out) {
  BoundedCopy(out, PathSize, path);
  char head[PathSize];
  BoundedCopy(head, PathSize, path);
  uint32_t cut = TextLength(head);
  // Windows gives long names only for paths that exist, so parts are cut from the end until one
  // does. For "C:\PROGRA~1\New" the second try has cut at 11, and path + 11 puts "\New" back. The
  // loop stops at a drive root.
  while (cut > 3) {
    wchar_t longHead[MAX_PATH];
    DWORD length = GetLongPathNameW(Wide(head), longHead, MAX_PATH);
    char narrowed[PathSize];
    if (length > 0 && length < MAX_PATH && WideToUtf8(longHead, narrowed, PathSize)) {
      JoinPath(out, narrowed, path + cut);
      return;
    }
    while (cut > 0 && head[cut - 1] != '\\') --cut;
    if (cut > 0) head[--cut] = 0;
  }
}

// Whether path is folder itself or lies inside it, with letters compared as the file
// system compares them. Neither ends in a backslash.
bool IsSameFolderOrInside(const char* path, const char* folder) {
  Wide widePath(path), wideFolder(folder);
  int length = lstrlenW(wideFolder);
  int pathLength = lstrlenW(widePath);
  if (length == 0 || pathLength < length ||
      CompareStringOrdinal(widePath, length, wideFolder, length, TRUE) != CSTR_EQUAL)
    return false;
  // The match must end at a whole part: "C:\Apps2" begins with "C:\Apps" but is not inside it.
  return pathLength == length || widePath.Get()[length] == L'\\';
}

}  // namespace

FolderRoom InstallFolderRoom(const PackageInfo& package) {
  FolderRoom longest = {0, 0};
  char name[PathSize];
  TakeName("ReadMe.htm", "", &longest);
  if (AnsiToUtf8(package.ProgramName, name, PathSize)) TakeName(name, ".exe", &longest);
  for (uint32_t i = 0; i < package.Header.FileCount; ++i)
    if (AnsiToUtf8(package.FileNames[i], name, PathSize)) TakeName(name, "", &longest);
  // Room for the folder, its backslash and the longest name, in MAX_PATH - 1 units and
  // in PathSize - 1 bytes.
  FolderRoom room;
  // With a longest name of 20 units the room is 260 - 2 - 20 = 238, and 238 + 1 + 20 gives the 259
  // that MAX_PATH leaves beside the terminator. The test comes first because the unsigned
  // subtraction would wrap.
  room.Units = longest.Units + 2 > MAX_PATH - 1 ? 0 : MAX_PATH - 2 - longest.Units;
  room.Bytes = longest.Bytes + 2 > PathSize - 1 ? 0 : PathSize - 2 - longest.Bytes;
  return room;
}

bool IsWithinFolder(const char* path, const char* folder) {
  char longPath[PathSize];
  char longFolder[PathSize];
  LongForm(path, longPath);
  LongForm(folder, longFolder);
  return IsSameFolderOrInside(path, folder) || IsSameFolderOrInside(longPath, longFolder);
}

uint32_t TakeInstallFolder(const char* typed, FolderRoom room, const char* catalogFolder, char* out) {
  wchar_t full[MAX_PATH];
  DWORD length = typed[0] ? GetFullPathNameW(Wide(typed), MAX_PATH, full, nullptr) : 0;
  // A length of MAX_PATH or more is the size Windows would need, and full then holds no usable
  // path, so both cases leave before full is read.
  if (length == 0) return FolderMissing;
  if (length >= MAX_PATH) return FolderTooLong;
  while (length > 3 && full[length - 1] == L'\\') full[--length] = 0;
  if (length > room.Units) return FolderTooLong;
  if (full[length - 1] == L'\\') full[--length] = 0;  // a drive root such as C:
  char folder[PathSize];
  if (!WideToUtf8(full, folder, PathSize) || TextLength(folder) > room.Bytes) return FolderTooLong;
  char withBackslash[PathSize];
  // The backslash is put back for this check only; out gets the folder without it.
  if (!JoinPath(withBackslash, folder, "\\") || !IsAbsoluteFolderPath(withBackslash)) return FolderNotPlain;
  if (IsWithinFolder(folder, catalogFolder)) return FolderInCatalog;
  // Written only on success, so a refusal leaves out as the caller had it.
  BoundedCopy(out, PathSize, folder);
  return FolderTaken;
}

const char* InstallFolderProblemText(uint32_t problem) {
  switch (problem) {
    case FolderMissing: return "Please enter the folder to install to.";
    case FolderTooLong: return "The install folder is too long. Please choose a shorter folder.";
    case FolderInCatalog:
      return "The install folder is Setup's own catalog folder or lies inside it. Please choose another "
             "folder.";
    case FolderHoldsLog:
      return "Setup's log file is in this folder. Please choose another folder.";
    case FolderNotPlain:
      return "The install folder is not a folder on a drive or a share. Please choose another folder.";
  }
  return "";
}

bool IsUserCatalogFolder(const char* folder) {
  char local[PathSize];
  char catalog[PathSize];
  return GetSpecialFolder(CSIDL_LOCAL_APPDATA, local) && JoinPath(catalog, local, "\\Vostrane\\", CatalogFolderName) &&
         BoundedAppend(catalog, PathSize, "\\") && SamePath(folder, catalog);
}

uint32_t MakeMissingFolders(const char* path, uint32_t* made, char* failed) {
  *made = 0;
  char folder[PathSize];
  BoundedCopy(folder, PathSize, path);
  // Each backslash after the root (the drive, or a share's server and name) ends a folder:
  // "C:\a\b\" makes "C:\a", then "C:\a\b".
  uint32_t roots = folder[0] == '\\' ? 4 : 1;
  for (uint32_t at = 0; folder[at]; ++at) {
    // In "\\server\share\a\" the first four backslashes are passed over, so the first folder
    // looked at is "\\server\share\a". On a drive only the one after the colon is passed over.
    if (folder[at] != '\\' || (roots > 0 && roots--)) continue;
    folder[at] = 0;
    if (PathAttributes(folder) == INVALID_FILE_ATTRIBUTES) {
      if (!MakeFolder(folder)) {
        // Read at once, before another call can replace it. The folders made so far are already in
        // *made, so the caller can take them back.
        uint32_t error = GetLastError();
        BoundedCopy(failed, PathSize, folder);
        return error;
      }
      ++*made;
    }
    folder[at] = '\\';
  }
  return 0;
}

namespace {

// Cuts the last part of folder (with or without its trailing backslash) away.
void CutLastPart(char* folder) {
  uint32_t length = TextLength(folder);
  if (length > 0 && folder[length - 1] == '\\') folder[--length] = 0;
  while (length > 0 && folder[length - 1] != '\\') --length;
  folder[length] = 0;
}

}  // namespace

void RemoveMadeFolders(const char* path, uint32_t count) {
  char folder[PathSize];
  BoundedCopy(folder, PathSize, path);
  // For "C:\a\b\c\" and a count of 2, c goes and then b, while "C:\a" stays. The first folder that
  // cannot be removed ends the loop, since its parents are not empty either.
  for (; count > 0 && RemoveFolder(folder); --count) CutLastPart(folder);
}

void RemoveEmptyMakerFolder(const char* path) {
  char folder[PathSize];
  BoundedCopy(folder, PathSize, path);
  CutLastPart(folder);
  uint32_t length = TextLength(folder);
  // The leading backslash makes the whole folder name match, so a parent such as "\MyVostrane\" is
  // left alone.
  for (const char* maker : {"\\Vostrane\\", "\\Tessik\\"}) {
    uint32_t name = TextLength(maker);
    if (length > name && SameNameIgnoringCase(folder + length - name, maker)) (void)RemoveFolder(folder);
  }
}

bool TemporaryFolder(char* out) {
  wchar_t temp[MAX_PATH + 1];
  DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  // A length above MAX_PATH means that temp was too small and holds no path.
  return length > 0 && length <= MAX_PATH && WideToUtf8(temp, out, PathSize);
}

void EmptyFolder(const char* folder) {
  DWORD attributes = PathAttributes(folder);
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  // Listing a reparse point would show the files of its target, and the deletes below would reach
  // them.
  if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    char pattern[PathSize];
    if (!JoinPath(pattern, folder, "\\*")) return;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(Wide(pattern), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        char name[PathSize];
        char path[PathSize];
        // Skipping directories also passes over "." and ".."; a real subfolder stays and keeps the
        // final RemoveFolder from succeeding.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && WideToUtf8(found.cFileName, name, PathSize) &&
            JoinPath(path, folder, "\\", name))
          (void)DeletePath(path);
      } while (FindNextFileW(search, &found));
      // Closed before the removal, because an open search handle keeps the folder in use.
      FindClose(search);
    }
  }
  (void)RemoveFolder(folder);
}
