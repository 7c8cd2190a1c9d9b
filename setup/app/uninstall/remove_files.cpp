#include <windows.h>
#include <shlobj.h>
#include <initializer_list>
#include "uninstall/remove_files.h"
#include "bounded_text.h"
#include "folders.h"
#include "report.h"
#include "run_log.h"
#include "test_seam.h"
#include "uninstall/uninstall_questions.h"
#include "setup/format/names.h"
#include "common/wide.h"
#include "win32_file.h"

namespace {

// Up to 10 attempts with a pause after each failure, then one more. A silent run does not
// wait: it makes one attempt.
bool DeleteWithAttempts(const SetupSession& session, const char* path) {
  for (int attempt = 0; attempt < 10 && !session.Command.Silent; ++attempt) {
    if (DeletePath(path) || GetLastError() == ERROR_FILE_NOT_FOUND) return true;
    Sleep(RetryPauseMilliseconds());
  }
  return DeletePath(path) != 0;
}

// Deletes listed file index. A missing one is passed over; one that cannot be opened
// because another program holds it goes through the attempts like one that cannot be
// deleted. A name that could lead outside the install folder is passed over.
void RemoveListedFile(const SetupSession& session, const UninstallLog& log, uint32_t index) {
  char path[PathSize];
  if (!LoggedFilePath(log, index, "", path)) return;
  HANDLE file = OpenPath(path, GENERIC_READ, 0, OPEN_EXISTING, 0);
  if (file == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return LogLine("Missing", path);
  } else {
    CloseHandle(file);
  }
  for (int series = 0; series < 2; ++series) {
    if (DeleteWithAttempts(session, path)) return LogLine("File removed", path);
    char question[PathSize];
    char logged[PathSize];
    JoinPath(question, "Installation Error", path, "Check if program is running");
    JoinPath(logged, "Installation Error: ", path, ". Check if program is running.");
    AskOrAbandon(session, question, UninstallGoOn, UninstallAbandon, SmallMessageMode, ExitFileInUse, logged);
  }
  LogLine("File left", path);
}

}  // namespace

void RemoveListedFiles(const SetupSession& session, const UninstallLog& log) {
  for (uint32_t i = 0; i < log.FileCount; ++i) {
    RemoveListedFile(session, log, i);
    PassStep("removed", log.FileNames[i]);
  }
}

void RunRegistryCleanup(const UninstallLog& log) {
  const RegistryCleanupBlock& cleanup = log.RegistryCleanup;
  if (!cleanup.Present) return;
  HKEY root = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(cleanup.RootKey)));
  HKEY key;
  if (RegOpenKeyExW(root, Wide(cleanup.KeyPath), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
  if (RegDeleteValueW(key, Wide(cleanup.ValueName)) == ERROR_SUCCESS)
    LogLine("Registry value removed", cleanup.ValueName);
  RegCloseKey(key);
}

namespace {

// The program's user-settings folders, under the maker's older company name and under
// its own, in that order.
constexpr int UserSettingsFolderCount = 2;
bool UserSettingsFolder(int index, const char* programName, char* out) {
  const char* const makers[UserSettingsFolderCount] = {"\\Tessik\\", "\\Vostrane\\"};
  char appData[PathSize];
  return GetSpecialFolder(CSIDL_APPDATA, appData) && JoinPath(out, appData, makers[index], programName);
}

}  // namespace

void RemoveUserSettings(const SetupSession& session, const char* programName) {
  if (Ask(session, "Delete User Settings as well as the program itself?", "Yes, I don't need them",
          "No, do not do this", SmallMessageMode, SecondButtonAnswer) != FirstButtonAnswer)
    return;
  for (int i = 0; i < UserSettingsFolderCount; ++i) {
    char folder[PathSize];
    if (UserSettingsFolder(i, programName, folder)) {
      EmptyFolder(folder);
      RemoveEmptyMakerFolder(folder);
      LogLine("User settings removed", folder);
    }
  }
}
