// Setup's entry: finds its own file and folder, tests for administrator rights and the
// Windows family, and runs install mode or uninstall mode from the first argument.
#include <windows.h>
#include "setup_state.h"
#include "system_calls.h"
#include "bounded_text.h"
#include "self_removal.h"
#include "temporary_files.h"
#include "test_seam.h"
#include "common/text.h"

namespace {

// Loads DLLs only from the system folder, so that a DLL planted beside Setup.exe (in a
// downloads folder, say) is never picked up. SetDefaultDllDirectories is newer than some
// Windows 7 installations, so it is looked up; without it the current folder at least
// leaves the search order.
void RestrictDllSearch() {
  (void)SetDllDirectoryA("");
  using SetDirectories = BOOL(WINAPI*)(DWORD);
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  auto setDirectories = reinterpret_cast<SetDirectories>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
  if (setDirectories) (void)setDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

// The running program's own file, and its folder with a trailing backslash.
void LocateSelf() {
  DWORD length = GetModuleFileNameA(nullptr, State.SetupFile, PathSize);
  if (length == 0 || length >= PathSize) {
    State.SetupFile[0] = 0;
    State.SetupFolder[0] = 0;
    return;
  }
  BoundedCopy(State.SetupFolder, PathSize, State.SetupFile);
  char* lastSlash = nullptr;
  for (char* p = State.SetupFolder; *p; ++p)
    if (*p == '\\') lastSlash = p;
  if (lastSlash) lastSlash[1] = 0;
}

// Administrator rights: enabling the system-time privilege succeeds only for an
// administrator (whether elevated or on a system without user account control).
uint32_t TestAdminRights() {
  HANDLE token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
    return 0;
  uint32_t admin = 0;
  TOKEN_PRIVILEGES privileges = {};
  if (LookupPrivilegeValueA(nullptr, "SeSystemtimePrivilege", &privileges.Privileges[0].Luid)) {
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr) &&
        GetLastError() != ERROR_NOT_ALL_ASSIGNED)
      admin = 1;
  }
  CloseHandle(token);
  return admin;
}

uint32_t TestNtFamily() {
  OSVERSIONINFOA version = {};
  version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!GetVersionExA(&version)) return 1;
#pragma GCC diagnostic pop
  return version.dwPlatformId == VER_PLATFORM_WIN32_NT ? 1 : 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  RestrictDllSearch();
  (void)LoadSystemCalls();
  State.Instance = instance;
  State.PackageFile = INVALID_HANDLE_VALUE;
  State.CatalogFile = INVALID_HANDLE_VALUE;
  LocateSelf();
  State.IsNtFamily = TestNtFamily();
  State.HasAdminRights = State.IsNtFamily ? TestAdminRights() : 1;
  ApplyTestSeam();

  char argument[PathSize];
  uint32_t found = GetArgument(1, argument);
  if (found == ArgumentFound && lstrcmpA(argument, SelfRemovalSwitch) == 0) {
    RunSelfRemoval();
  } else {
    RemoveStaleTemporaryFiles();
    if (found == ArgumentFound && argument[0])
      RunUninstall(argument);
    else
      PrepareInstall();
  }
  return static_cast<int>(State.ExitCode);
}
