// Setup's folders: the special folders of Windows, the paths built from them, and the
// rules an install folder must keep. Paths are UTF-8; the file functions get them wide.
#pragma once
#include <cstdint>
#include "setup/format/package.h"

// The special folder csidl into out (600 bytes), without a trailing backslash; false
// when Windows reports none.
bool GetSpecialFolder(int csidl, char* out);
// The user's local application data folder followed by "\Vostrane", created if missing
// unless make is false.
bool LocalMakerFolder(char* out, bool make = true);
// The default folders of install mode, the machine's or the current user's: the base
// folder (where the program's folder goes) and the catalog folder (600 bytes each); the
// maker's folder of the user is made unless make is false.
void DefaultFolders(bool machineScope, char* baseFolder, char* catalogFolder, bool make = true);
// out = first + second (+ third), all of it or false (out then holds what fitted).
bool JoinPath(char* out, const char* first, const char* second, const char* third = "");
// Whether two paths name the same file to Windows (case ignored as the file system does).
bool SamePath(const char* a, const char* b);

// How long an install folder (without its trailing backslash) may be so that every path
// built from it and the package's names fits: in UTF-16 units for the file functions
// (MAX_PATH) and in bytes for Setup's UTF-8 buffers.
struct FolderRoom {
  uint32_t Units;
  uint32_t Bytes;
};
FolderRoom InstallFolderRoom(const PackageInfo& package);

// What TakeInstallFolder found in a folder typed or given.
constexpr uint32_t FolderTaken = 0;
constexpr uint32_t FolderMissing = 1;    // empty, or not a path
constexpr uint32_t FolderTooLong = 2;
constexpr uint32_t FolderInCatalog = 3;  // the catalog folder or a folder inside it
constexpr uint32_t FolderHoldsLog = 5;   // the /LOG= file lies in it
constexpr uint32_t FolderNotPlain = 4;   // a device, a \\?\ or \\.\ path: no folder an uninstall log can name
// The install folder from typed into out (600 bytes): made absolute, without "." or ".."
// parts and without a trailing backslash, within room and outside catalogFolder, and a
// folder path of plain names on a drive or a share, as the uninstall log must hold it (so
// that whatever installs can be uninstalled); or why it is refused.
uint32_t TakeInstallFolder(const char* typed, FolderRoom room, const char* catalogFolder, char* out);
// The message of a refusal of TakeInstallFolder.
const char* InstallFolderProblemText(uint32_t problem);
// Whether path (without a trailing backslash) is folder or lies inside it, also when
// either is written with short names or in other letter cases.
bool IsWithinFolder(const char* path, const char* folder);
// Whether folder (ending in a backslash) is the catalog folder of an install for the
// current user only: the user's local application data folder, "\Vostrane\Plovane\".
bool IsUserCatalogFolder(const char* folder);
// Makes every folder of path (ending in a backslash) that does not exist, from the top down;
// *made counts those made. Returns 0, or the Windows error met making the folder that
// failed, whose path is then in failed (600 bytes).
uint32_t MakeMissingFolders(const char* path, uint32_t* made, char* failed);
// Removes the count deepest folders of path (ending in a backslash), those that
// MakeMissingFolders made, each only when empty.
void RemoveMadeFolders(const char* path, uint32_t count);
// Removes the maker's folder that holds path ("Vostrane", or its older name "Tessik"),
// when it is left empty.
void RemoveEmptyMakerFolder(const char* path);
// The user's temporary folder, with a trailing backslash, into out (600 bytes).
bool TemporaryFolder(char* out);
// Deletes every file directly inside folder (not its subfolders) and removes the folder
// when it is then empty. A folder that is a reparse point is only unlinked, never entered.
void EmptyFolder(const char* folder);
