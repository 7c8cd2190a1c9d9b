/*
 * Registers an installed package under the Uninstall key, takes that entry away again, and
 * schedules or cancels deletions for the next restart. Writing and deleting both pick the hive
 * from State.MachineScope and build the key path from the program name, so these must be the same
 * at uninstall as at install, or the entry is not found. The key and the values go to the run log,
 * whether or not writing them succeeded.
 */
#include <windows.h>
#include "registry_entry.h"
#include "setup_state.h"
#include "bounded_text.h"
#include "folders.h"
#include "run_log.h"
#include "common/maker.h"
#include "common/text.h"

namespace {

const char* const UninstallRoot = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
const char* const SessionManager = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";
const char* const PendingValue = "PendingFileRenameOperations";

// One log line "Registry value: name = value".
void LogValue(bool set, const char* name, const char* value) {
  char line[2 * PathSize];
  BoundedCopy(line, sizeof line, name);
  BoundedAppend(line, sizeof line, " = ");
  BoundedAppend(line, sizeof line, value);
  LogLine(set ? "Registry value" : "Registry value not written", line);
}

bool SetText(HKEY key, const char* name, const char* text) {
  // REG_SZ data counts its null, hence the + 1: "Quib" is stored as 5 bytes.
  bool set = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                            TextLength(text) + 1) == ERROR_SUCCESS;
  LogValue(set, name, text);
  return set;
}

bool SetNumber(HKEY key, const char* name, DWORD number) {
  bool set = RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                            sizeof number) == ERROR_SUCCESS;
  char digits[16] = "";
  BoundedAppendNumber(digits, sizeof digits, number);
  LogValue(set, name, digits);
  return set;
}

// The install folder without its trailing backslash, as Windows' list shows it.
void FolderWithoutBackslash(const char* folder, char* out) {
  BoundedCopy(out, PathSize, folder);
  uint32_t length = TextLength(out);
  // Only longer paths lose the backslash: "C:\Quib\" (8 characters) becomes "C:\Quib", but "C:\"
  // (3) stays, since "C:" alone would not mean the root folder.
  if (length > 3 && out[length - 1] == '\\') out[length - 1] = 0;
}

// True when the pending-rename entry (in the system's "\??\" form) names path.
bool NamesPath(const char* entry, const char* path) {
  if (entry[0] == '\\' && entry[1] == '?' && entry[2] == '?' && entry[3] == '\\') entry += 4;
  return lstrcmpiA(entry, path) == 0;
}

// A machine-wide install has the machine's entry; an install for the current user only
// the user's own, which Windows lists as well.
HKEY UninstallHive() {
  return State.MachineScope ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

const char* HiveName() {
  return State.MachineScope ? "HKEY_LOCAL_MACHINE\\" : "HKEY_CURRENT_USER\\";
}

}  // namespace

bool WriteUninstallEntry() {
  const PackageInfo& package = State.Package;
  char keyPath[PathSize];
  if (!JoinPath(keyPath, UninstallRoot, package.ProgramName)) return false;
  HKEY key;
  bool opened = RegCreateKeyExA(UninstallHive(), keyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                                nullptr) == ERROR_SUCCESS;
  LogLine(opened ? "Registry key" : "Registry key not written", HiveName(), keyPath);
  if (!opened) return false;
  // The path is quoted: unquoted, a path with spaces could start another program.
  char command[PathSize];
  char quietCommand[PathSize];
  char displayName[PathSize];
  char location[PathSize];
  // With State.SetupCopyFile as C:\X\Setup.exe and QB as the key, this gives "C:\X\Setup.exe" /QB,
  // and the quiet command adds /S to it.
  bool whole = JoinPath(command, "\"", State.SetupCopyFile, "\" /") &&
               BoundedAppend(command, PathSize, package.Header.Key);
  // The call stands before "&& whole" here and in most lines below, so it runs even after an
  // earlier failure: one failed value makes the result false but does not stop the others.
  whole = JoinPath(quietCommand, command, " /S") && whole;
  whole = JoinPath(displayName, package.ProgramName, " v", package.DisplayVersion) && whole;
  FolderWithoutBackslash(State.InstallFolder, location);
  // Here whole comes first: a command that was cut short must not be registered, so neither is
  // written unless all the strings above were built whole.
  whole = whole && SetText(key, "UninstallString", command) && SetText(key, "QuietUninstallString", quietCommand);
  whole = SetText(key, "DisplayName", displayName) && whole;
  whole = SetText(key, "Contact", SupportAddress) && whole;
  whole = SetText(key, "Publisher", "Vostrane") && whole;
  whole = SetText(key, "DisplayVersion", package.DisplayVersion) && whole;
  whole = SetText(key, "HelpLink", WebSiteAddress) && whole;
  whole = SetText(key, "DisplayIcon", State.ProgramFile) && whole;
  whole = SetText(key, "InstallLocation", location) && whole;
  whole = SetNumber(key, "EstimatedSize", package.Header.SizeKb) && whole;
  whole = SetNumber(key, "NoModify", 1) && whole;
  whole = SetNumber(key, "NoRepair", 1) && whole;
  RegCloseKey(key);
  return whole;
}

void DeleteUninstallEntry(const char* programName) {
  char keyPath[PathSize];
  if (JoinPath(keyPath, UninstallRoot, programName) && RegDeleteKeyA(UninstallHive(), keyPath) == ERROR_SUCCESS)
    LogLine("Registry key removed", HiveName(), keyPath);
}

void DeleteAtRestart(const char* file, const char* folder) {
  // A null destination makes Windows delete at restart, in the order of the calls. The file goes
  // first because a folder can be removed only when it is empty.
  if (State.IsNtFamily) {
    (void)MoveFileExA(file, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    (void)MoveFileExA(folder, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    return;
  }
  char wininit[PathSize];
  char windows[MAX_PATH];
  UINT length = GetWindowsDirectoryA(windows, MAX_PATH);
  if (length == 0 || length >= MAX_PATH || !JoinPath(wininit, windows, "\\WININIT.INI")) return;
  (void)WritePrivateProfileStringA("Rename", "NUL", file, wininit);
  (void)WritePrivateProfileStringA("Rename", "NUL", folder, wininit);
}

// Reads the list of pending renames, copies the pairs to keep into a second buffer and writes that
// back only if something was dropped. Entries of other programs keep their order, and a failure on
// the way leaves the list as it was.
void CancelDeleteAtRestart(const char* file, const char* folder) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, SessionManager, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key) !=
      ERROR_SUCCESS)
    return;
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExA(key, PendingValue, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      type != REG_MULTI_SZ || size == 0) {
    RegCloseKey(key);
    return;
  }
  HANDLE heap = GetProcessHeap();
  // The spare zero bytes end the last string even when the stored data lacks its null. In that
  // case next can reach size + 1, and the list written back needs one closing byte more, which
  // makes size + 2.
  auto* list = static_cast<char*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, size + 2));
  auto* kept = static_cast<char*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, size + 2));
  if (list && kept && RegQueryValueExA(key, PendingValue, nullptr, &type,
                                       reinterpret_cast<BYTE*>(list), &size) == ERROR_SUCCESS) {
    // The list holds pairs: source, then destination (empty for a deletion).
    DWORD keptSize = 0;
    bool changed = false;
    for (const char* source = list; source < list + size && *source;) {
      const char* destination = source + TextLength(source) + 1;
      if (destination >= list + size) break;
      const char* next = destination + TextLength(destination) + 1;
      bool ours = !destination[0] && (NamesPath(source, file) || NamesPath(source, folder));
      if (ours) {
        changed = true;
      } else {
        CopyMemory(kept + keptSize, source, next - source);
        keptSize += static_cast<DWORD>(next - source);
      }
      source = next;
    }
    // When no pair is left the value itself is removed. Otherwise keptSize + 1 takes in one zero
    // byte of the buffer as the null that closes the list.
    if (changed && keptSize == 0)
      (void)RegDeleteValueA(key, PendingValue);
    else if (changed)
      (void)RegSetValueExA(key, PendingValue, 0, REG_MULTI_SZ, reinterpret_cast<BYTE*>(kept),
                           keptSize + 1);
  }
  if (list) HeapFree(heap, 0, list);
  if (kept) HeapFree(heap, 0, kept);
  RegCloseKey(key);
}
