/*
 * Registers an installed program in Windows' list of programs and takes it off again. Writing
 * creates the key named after the program, prepares the command lines, then stores the texts and
 * after them the numbers, while one flag gathers the failures into the result. Both directions
 * choose the hive from the session's MachineScope, so an entry is found again only with the same
 * scope and program name. Each value tried leaves a line in the run log.
 */
#include <windows.h>
#include "uninstall_entry.h"
#include "bounded_text.h"
#include "folders.h"
#include "run_log.h"
#include "common/maker.h"
#include "common/text.h"
#include "common/wide.h"

namespace {

const char* const UninstallRoot = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// One log line "Registry value: name = value".
void LogValue(bool set, const char* name, const char* value) {
  char line[2 * PathSize];
  BoundedCopy(line, sizeof line, name);
  BoundedAppend(line, sizeof line, " = ");
  BoundedAppend(line, sizeof line, value);
  LogLine(set ? "Registry value" : "Registry value not written", line);
}

bool SetText(HKEY key, const char* name, const char* text) {
  Wide wide(text);
  // The size of a REG_SZ value counts the terminating null, in bytes: "Quib" gives (4 + 1) * 2 =
  // 10.
  DWORD bytes = static_cast<DWORD>((lstrlenW(wide) + 1) * sizeof(wchar_t));
  bool set = RegSetValueExW(key, Wide(name), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.Get()), bytes) ==
             ERROR_SUCCESS;
  LogValue(set, name, text);
  return set;
}

bool SetNumber(HKEY key, const char* name, DWORD number) {
  bool set = RegSetValueExW(key, Wide(name), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number) ==
             ERROR_SUCCESS;
  char digits[16] = "";
  BoundedAppendNumber(digits, sizeof digits, number);
  LogValue(set, name, digits);
  return set;
}

// The install folder without its trailing backslash, as Windows' list shows it.
void FolderWithoutBackslash(const char* folder, char* out) {
  BoundedCopy(out, PathSize, folder);
  uint32_t length = TextLength(out);
  // A drive root keeps its backslash, since "C:" alone would not mean the root: "C:\" has length 3
  // and stays, "C:\Quib\" becomes "C:\Quib".
  if (length > 3 && out[length - 1] == '\\') out[length - 1] = 0;
}

// A machine-wide install has the machine's entry; an install for the current user only
// the user's own, which Windows lists as well.
HKEY UninstallHive(const SetupSession& session) {
  return session.MachineScope ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

const char* HiveName(const SetupSession& session) {
  return session.MachineScope ? "HKEY_LOCAL_MACHINE\\" : "HKEY_CURRENT_USER\\";
}

}  // namespace

bool WriteUninstallEntry(const SetupSession& session, const UninstallEntry& entry) {
  char keyPath[PathSize];
  if (!JoinPath(keyPath, UninstallRoot, entry.ProgramName)) return false;
  HKEY key;
  // An entry already there is opened rather than refused, so a repeated install overwrites its
  // values in place.
  bool opened = RegCreateKeyExW(UninstallHive(session), Wide(keyPath), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                                nullptr) == ERROR_SUCCESS;
  LogLine(opened ? "Registry key" : "Registry key not written", HiveName(session), keyPath);
  if (!opened) return false;
  // The path is quoted: unquoted, a path with spaces could start another program.
  char command[PathSize];
  char quietCommand[PathSize];
  char displayName[PathSize];
  char location[PathSize];
  // With the key QUIB this gives "<SetupCopy>" /QUIB, and the quiet command, built from it next,
  // adds /S.
  bool whole = JoinPath(command, "\"", entry.SetupCopy, "\" /") && BoundedAppend(command, PathSize, entry.Key);
  whole = JoinPath(quietCommand, command, " /S") && whole;
  whole = JoinPath(displayName, entry.ProgramName, " v", entry.DisplayVersion) && whole;
  FolderWithoutBackslash(entry.InstallFolder, location);
  // The commands first: without them the entry is of no use, and the rest is not written.
  const char* const texts[][2] = {
      {"UninstallString", command},           {"QuietUninstallString", quietCommand},
      {"DisplayName", displayName},           {"Contact", SupportAddress},
      {"Publisher", "Vostrane"},              {"DisplayVersion", entry.DisplayVersion},
      {"HelpLink", WebSiteAddress},           {"DisplayIcon", entry.ProgramFile},
      {"InstallLocation", location},
  };
  for (uint32_t i = 0; i < sizeof texts / sizeof texts[0] && (whole || i > 1); ++i)
    whole = SetText(key, texts[i][0], texts[i][1]) && whole;
  const char* const numbers[] = {"EstimatedSize", "NoModify", "NoRepair"};
  // The call stands before "&& whole" so that the numbers are tried even after an earlier failure,
  // which whole still remembers. A SizeKb of 120 gives EstimatedSize 120; the other two get 1.
  for (uint32_t i = 0; i < 3; ++i) whole = SetNumber(key, numbers[i], i == 0 ? entry.SizeKb : 1) && whole;
  RegCloseKey(key);
  return whole;
}

// RegDeleteKeyW removes the key with its values, but refuses one that has subkeys. A failure, such
// as an entry already gone, is neither reported nor logged.
void DeleteUninstallEntry(const SetupSession& session, const char* programName) {
  char keyPath[PathSize];
  if (JoinPath(keyPath, UninstallRoot, programName) &&
      RegDeleteKeyW(UninstallHive(session), Wide(keyPath)) == ERROR_SUCCESS)
    LogLine("Registry key removed", HiveName(session), keyPath);
}
