/*
 * Builds the surroundings the options tests share, once per process and before the first test. The
 * environment makes a folder of its own under the temp directory, fixes the log's path in it,
 * registers the helper as shell handler with that path in its command, and then brings up strings,
 * defaults and the main window. From then on the log file links the two processes: the helper
 * appends a line per launch, ShellLog polls for them, and ResetTestState deletes the file between
 * tests.
 */
#include "test_environment.h"

#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "folders.h"
#include "interface_strings.h"
#include "main_window.h"
#include "options.h"
#include "platform.h"
#include "settings.h"
#include "startup.h"
#include "text.h"
#include "timer_reset.h"

namespace {

char LogPath[MAX_PATH];

void SetClassCommand(const char* key, const char* command) {
  HKEY handle;
  std::string path = std::string(key) + "\\shell\\open\\command";
  if (RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr) ==
      ERROR_SUCCESS) {
    RegSetValueExA(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command), DWORD(strlen(command) + 1));
    RegCloseKey(handle);
  }
}

void SetClassValue(const char* key, const char* name, const char* value) {
  HKEY handle;
  if (RegCreateKeyExA(HKEY_CLASSES_ROOT, key, 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr) == ERROR_SUCCESS) {
    RegSetValueExA(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), DWORD(strlen(value) + 1));
    RegCloseKey(handle);
  }
}

// Makes the shell hand mail links, web links, HTML pages and folders to the test helper.
void RegisterShellHandler() {
  char program[MAX_PATH];
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  *strrchr(program, '\\') = 0;
  // Both paths are quoted so that a blank in either stays inside one token when the helper splits
  // its command line; the shell replaces %1 with the item opened.
  std::string command = std::string("\"") + program + "\\options_shell_handler.exe\" \"" + LogPath + "\" \"%1\"";
  for (const char* protocol : {"mailto", "http", "https"}) {
    SetClassValue(protocol, "URL Protocol", "");
    SetClassCommand(protocol, command.c_str());
  }
  SetClassValue(".htm", nullptr, "QuibTestPage");
  SetClassCommand("QuibTestPage", command.c_str());
  SetClassCommand("htmlfile", command.c_str());
  SetClassCommand("Folder", command.c_str());
  SetClassCommand("Directory", command.c_str());
}

class OptionsEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::snprintf(gFolders.Program, PathWidth, "%squib-options-%lu\\", temp, GetCurrentProcessId());
    CreateDirectoryA(gFolders.Program, nullptr);
    CopyText(gFolders.Program, gFolders.Data);
    AppendText(gFolders.Data, "data\\");
    CreateDirectoryA(gFolders.Data, nullptr);
    // LogPath has to be filled before RegisterShellHandler, which copies its text into the
    // registry commands.
    std::snprintf(LogPath, MAX_PATH, "%sshell.log", gFolders.Program);
    RegisterShellHandler();
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    LoadInterfaceStrings();
    ApplyDefaults();
    gWindow.Instance = GetModuleHandleA(nullptr);
    RegisterMainWindowClass();
    ShowWindow(CreateMainWindow(), SW_SHOW);
  }
};

// The initializer runs before main, so the environment is known by the time RUN_ALL_TESTS starts;
// googletest owns and deletes the object.
[[maybe_unused]] const auto* Registered = testing::AddGlobalTestEnvironment(new OptionsEnvironment);

}  // namespace

void ResetTestState() {
  ResetTimerState();
  DeleteFileA(LogPath);
}

// Polls up to 200 times, 25 ms apart, so about 5 seconds at most, then returns whatever is there,
// even fewer than count lines. A count of 0 returns after the first read without waiting.
std::vector<std::string> ShellLog(size_t count) {
  std::vector<std::string> lines;
  for (int wait = 0; wait < 200; ++wait) {
    lines.clear();
    std::ifstream file(LogPath);
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    if (lines.size() >= count) break;
    Sleep(25);
  }
  return lines;
}

std::string Quoted(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  out += text;
  out += '"';
  return out;
}
