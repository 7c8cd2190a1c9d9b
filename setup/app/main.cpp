// Setup's entry: finds its own file and folder, tests for administrator rights, reads the
// command line and runs install mode, uninstall mode or the switches box.
#include <windows.h>
#include <cstring>
#include "setup_session.h"
#include "setup/format/names.h"
#include "system_calls.h"
#include "bounded_text.h"
#include "folders.h"
#include "install/prepare_install.h"
#include "report.h"
#include "run_log.h"
#include "switches_box.h"
#include "temporary_files.h"
#include "text_forms.h"
#include "test_seam.h"
#include "uninstall/self_removal.h"
#include "uninstall/uninstall_run.h"
#include "resources/resource.h"
#include "common/text.h"

namespace {

// The run; written here only, and passed to every other part as a const argument.
SetupSession gSession;

// Loads DLLs only from the system folder, so that a DLL planted beside Setup.exe (in a
// downloads folder, say) is never picked up. SetDefaultDllDirectories is newer than some
// Windows 7 installations, so it is looked up; without it the current folder at least
// leaves the search order.
void RestrictDllSearch() {
  (void)SetDllDirectoryW(L"");
  using SetDirectories = BOOL(WINAPI*)(DWORD);
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  auto setDirectories = reinterpret_cast<SetDirectories>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
  if (setDirectories) (void)setDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

// The running program's own file, and its folder with a trailing backslash.
void LocateSelf(SetupSession& session) {
  wchar_t file[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, file, MAX_PATH);
  if (length == 0 || length >= MAX_PATH || !WideToUtf8(file, session.SetupFile, PathSize)) {
    session.SetupFile[0] = 0;
    session.SetupFolder[0] = 0;
    return;
  }
  BoundedCopy(session.SetupFolder, PathSize, session.SetupFile);
  char* lastSlash = nullptr;
  for (char* p = session.SetupFolder; *p; ++p)
    if (*p == '\\') lastSlash = p;
  if (lastSlash) lastSlash[1] = 0;
}

// Administrator rights: enabling the system-time privilege succeeds only for an
// administrator (whether elevated or on a system without user account control).
bool TestAdminRights() {
  HANDLE token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
    return false;
  bool admin = false;
  TOKEN_PRIVILEGES privileges = {};
  if (LookupPrivilegeValueW(nullptr, L"SeSystemtimePrivilege", &privileges.Privileges[0].Luid)) {
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr) &&
        GetLastError() != ERROR_NOT_ALL_ASSIGNED)
      admin = true;
  }
  CloseHandle(token);
  return admin;
}

// A refused command line: the switches box below what was wrong, or in a silent run the log.
uint32_t RefuseCommandLine(const SetupSession& session) {
  const SetupCommand& command = session.Command;
  char problem[PathSize];
  JoinPath(problem, CommandProblemText(command.Problem), command.Refused);
  if (command.Silent) return ReportSetupError(session, BadCommandLine, problem);
  LogLine("Refused", problem);
  ShowSwitchesBox(session.Instance, problem);
  return BadCommandLine;
}

const char* const ModeNames[] = {"install", "uninstall", "switches", "refused command line"};

// Whether the /LOG= file is one that Setup reads or writes before its mode knows more: Setup
// itself, a package beside it, or anything in the catalog folder (Setup's own folder at
// an uninstall). What the mode learns later (the install folder, the files and links of the
// package) the mode checks itself before it opens the log.
bool LogIsSetupsFile(const SetupSession& session) {
  const char* log = RunLogPath();
  uint32_t length = TextLength(log);
  bool package = length > 4 && SameNameIgnoringCase(log + length - 4, ".INA");
  if (RunLogIs(session.SetupFile) || (RunLogIsWithin(session.SetupFolder) && package)) return true;
  if (session.Command.Mode == CommandUninstall) return RunLogIsWithin(session.SetupFolder);
  char base[PathSize], catalog[PathSize];
  DefaultFolders(session.MachineScope, base, catalog, false);
  return RunLogIsWithin(catalog);
}

// The mode's run; its exit code.
uint32_t RunCommand(const SetupSession& session) {
  const SetupCommand& command = session.Command;
  LogLine("Setup " SETUP_VERSION_TEXT, ModeNames[command.Mode], command.Silent ? ", silent" : "");
  LogLine("Command line", session.CommandLine);
  if (LogIsSetupsFile(session)) return RefuseRunLog(session, true);
  // Help and a refused line write nothing: their log can be made at once.
  if ((command.Mode == CommandHelp || command.Mode == CommandRefused) && !OpenRunLog())
    return RefuseRunLog(session, false);
  switch (command.Mode) {
    case CommandHelp:
      if (!command.Silent) ShowSwitchesBox(session.Instance, "");
      return ExitDone;
    case CommandRefused: return RefuseCommandLine(session);
    case CommandUninstall: RemoveStaleTemporaryFiles(); return RunUninstall(session);
  }
  if (command.Scope == ScopeAllUsers && !session.HasAdminRights) return ReportSetupError(session, NeedsAdminRights);
  RemoveStaleTemporaryFiles();
  return PrepareInstall(session);
}

// Whether the run is the machine's. An uninstall removes an install of the current user
// only (whose catalog folder is the user's own) as such, even when it runs with
// administrator rights.
bool IsMachineScope(const SetupSession& session) {
  if (!session.HasAdminRights) return false;
  if (session.Command.Mode == CommandUninstall) return !IsUserCatalogFolder(session.SetupFolder);
  return session.Command.Scope != ScopeCurrentUser;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  RestrictDllSearch();
  (void)LoadSystemCalls();
  ApplyTestSeam();
  SetupSession& session = gSession;
  session.Instance = instance;
  LocateSelf(session);
  session.HasAdminRights = AdminRightsForTest(TestAdminRights());

  // The command line whole in UTF-8; one too long for that is refused below.
  bool whole = WideToUtf8(GetCommandLineW(), session.CommandLine, CommandLineSize);
  char argument[PathSize];
  const char* rest = ReadArgument(CommandArguments(session.CommandLine), argument);
  if (rest && std::strcmp(argument, SelfRemovalSwitch) == 0) {
    RunSelfRemoval(rest);
    return 0;
  }
  ParseSetupCommand(session.CommandLine, &session.Command);
  if (!whole) RefuseLongCommandLine(&session.Command);
  session.MachineScope = IsMachineScope(session);
  const SetupCommand& command = session.Command;
  session.ExitCode = command.LogFile[0] && !StartRunLog(command.LogFile) ? RefuseRunLog(session, false)
                                                                         : RunCommand(session);
  CloseRunLog(session.ExitCode);
  return static_cast<int>(session.ExitCode);
}
