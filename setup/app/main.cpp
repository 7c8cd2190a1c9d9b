// Setup's entry: finds its own file and folder, tests for administrator rights and the
// Windows family, reads the command line and runs install mode, uninstall mode or the
// switches box.
#include <windows.h>
#include "setup_state.h"
#include "system_calls.h"
#include "bounded_text.h"
#include "folders.h"
#include "report.h"
#include "run_log.h"
#include "self_removal.h"
#include "switches_box.h"
#include "temporary_files.h"
#include "test_seam.h"
#include "resources/resource.h"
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

// A refused command line: the switches box below what was wrong, or in a silent run the log.
void RefuseCommandLine(const SetupCommand& command) {
  char problem[PathSize];
  JoinPath(problem, CommandProblemText(command.Problem), command.Refused);
  if (State.Command.Silent) return ReportSetupError(BadCommandLine, problem);
  LogLine("Refused", problem);
  State.ExitCode = BadCommandLine;
  ShowSwitchesBox(problem);
}

void RunInstallMode(const SetupCommand& command) {
  if (command.Scope == ScopeAllUsers && !State.HasAdminRights) return ReportSetupError(NeedsAdminRights);
  RemoveStaleTemporaryFiles();
  State.MachineScope = State.HasAdminRights && command.Scope != ScopeCurrentUser ? 1 : 0;
  PrepareInstall();
}

// An uninstall removes an install of the current user only (whose catalog folder is the
// user's own) as such, even when it runs with administrator rights.
void RunUninstallMode(const SetupCommand& command) {
  RemoveStaleTemporaryFiles();
  State.MachineScope = State.HasAdminRights && !IsUserCatalogFolder(State.SetupFolder) ? 1 : 0;
  RunUninstall(command.Key);
}

const char* const ModeNames[] = {"install", "uninstall", "switches", "refused command line"};

void RunCommand(const SetupCommand& command) {
  if (command.LogFile[0] && !OpenRunLog(command.LogFile)) {
    char detail[PathSize];
    JoinPath(detail, "Setup cannot write its log file ", command.LogFile, ".");
    return ReportSetupError(RunLogNotWritten, detail);
  }
  LogLine("Setup " SETUP_VERSION_TEXT, ModeNames[command.Mode], command.Silent ? ", silent" : "");
  LogLine("Command line", ProcessCommandLine());
  switch (command.Mode) {
    case CommandHelp:
      if (!command.Silent) ShowSwitchesBox("");
      break;
    case CommandRefused: RefuseCommandLine(command); break;
    case CommandUninstall: RunUninstallMode(command); break;
    default: RunInstallMode(command); break;
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  RestrictDllSearch();
  (void)LoadSystemCalls();
  State.Instance = instance;
  State.PackageFile = INVALID_HANDLE_VALUE;
  State.CatalogFile = INVALID_HANDLE_VALUE;
  State.RunLogFile = INVALID_HANDLE_VALUE;
  LocateSelf();
  State.IsNtFamily = TestNtFamily();
  State.HasAdminRights = State.IsNtFamily ? TestAdminRights() : 1;
  ApplyTestSeam();

  char argument[PathSize];
  if (GetArgument(1, argument) == ArgumentFound && lstrcmpA(argument, SelfRemovalSwitch) == 0) {
    RunSelfRemoval();
    return 0;
  }
  ParseSetupCommand(ProcessCommandLine(), &State.Command);
  RunCommand(State.Command);
  CloseRunLog(State.ExitCode);
  return static_cast<int>(State.ExitCode);
}
