// Setup's folders: the special folders of Windows and the paths built from them.
#pragma once
#include <cstdint>

// The special folder csidl into out (600 bytes), without a trailing backslash; false
// when Windows reports none.
bool GetSpecialFolder(int csidl, char* out);
// The user's local application data folder followed by "\Vostrane", created if missing.
bool LocalMakerFolder(char* out);
// The default folders of install mode: base folder and catalog folder, the machine's or
// the current user's (MachineScope).
void SetDefaultFolders();
// out = first + second (+ third), all of it or false (out then holds what fitted).
bool JoinPath(char* out, const char* first, const char* second, const char* third = "");
// The longest name that is appended to the install folder (after its backslash).
uint32_t LongestInstalledName();
// The longest install folder text (without its trailing backslash) that leaves room for
// every path built from it.
uint32_t InstallFolderLimit();

// What TakeInstallFolder found in a folder typed or given.
constexpr uint32_t FolderTaken = 0;
constexpr uint32_t FolderMissing = 1;    // empty, or not a path
constexpr uint32_t FolderTooLong = 2;
constexpr uint32_t FolderInCatalog = 3;  // the catalog folder or a folder inside it
// The install folder from typed into out (600 bytes): made absolute, without "." or ".."
// parts and without a trailing backslash; or why it is refused.
uint32_t TakeInstallFolder(const char* typed, char* out);
// The message of a refusal of TakeInstallFolder.
const char* InstallFolderProblemText(uint32_t problem);
// Whether folder (without a trailing backslash) is the catalog folder or lies inside it,
// also when either is written with short names.
bool IsInCatalogFolder(const char* folder);
// Whether folder (ending in a backslash) is the catalog folder of an install for the
// current user only: the user's local application data folder, "\Vostrane\Plovane\".
bool IsUserCatalogFolder(const char* folder);
