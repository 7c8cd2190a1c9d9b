// Runs of the real Quib.exe from scratch folders, and reading its files and windows.
#include "quib_run.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "win32_support.h"

// Gives a test one private copy of the program and drives it from outside. The constructor fills
// the folder, Start launches the copy and stores its handles in process, and the window searches
// and waits then use that process id and handle, so they need a successful Start first. Clicks and
// closes go in as posted messages; results come back as window text or file bytes. The globals
// must be set before a run is built or the page handler is registered.
std::string QuibProgram, BuiltInStrings, ShellHandler;

namespace {

void SetClassCommand(const char* key, const char* value, const char* subkey) {
  std::string path = std::string(key) + subkey;
  HKEY handle;
  if (RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr) !=
      ERROR_SUCCESS)
    return;
  // The null value name sets the key's default value, and the length counts the terminating zero,
  // as REG_SZ requires.
  RegSetValueExA(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), DWORD(strlen(value) + 1));
  RegCloseKey(handle);
}

}  // namespace

// The extension names a class and the class holds the open command. The quotes keep a path with
// spaces one argument, and the shell puts the page's path in place of %1.
void RegisterPageHandler() {
  std::string command = "\"" + ShellHandler + "\" \"" + OpenedLog + "\" \"%1\"";
  SetClassCommand(".htm", "QuibTestPage", "");
  SetClassCommand("QuibTestPage", command.c_str(), "\\shell\\open\\command");
  SetClassCommand("htmlfile", command.c_str(), "\\shell\\open\\command");
}

// "/tmp/a.htm" becomes "Z:\tmp\a.htm".
std::string WindowsPath(const char* unixPath) {
  std::string path = std::string("Z:") + unixPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// A file that can't be opened reads as an empty string, just like an empty file. Binary mode keeps
// the byte count exact for size checks.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

bool WaitFor(const std::function<bool()>& done, int ms) {
  for (int waited = 0; waited < ms; waited += 50) {
    if (done()) return true;
    Sleep(50);
  }
  // One last look after the final sleep; with ms at 0 it is the only one.
  return done();
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string Text(HWND window) {
  char text[700] = "";
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                      nullptr);
  return text;
}

std::string ButtonText(HWND main, int id) { return Text(GetDlgItem(main, id)); }

QuibRun::QuibRun(const std::string& name, const std::string& parent) : folder(parent + name + "\\") {
  CreateDirectoryA("C:\\e2e", nullptr);
  CreateDirectoryA(folder.c_str(), nullptr);
  CopyFileA(QuibProgram.c_str(), (folder + "Quib.exe").c_str(), FALSE);
  // Keeps the path up to and including its last backslash: "C:\b\Quib.exe" gives
  // "C:\b\ReadMe.htm".
  CopyFileA((QuibProgram.substr(0, QuibProgram.rfind('\\') + 1) + "ReadMe.htm").c_str(),
            (folder + "ReadMe.htm").c_str(), FALSE);
}

QuibRun::~QuibRun() {
  if (process.hProcess) {
    // A wait of zero only asks whether the program still runs, as when a test gave up midway.
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process.hProcess, 9);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
}

bool QuibRun::Start(const std::string& arguments) {
  // Drops only the handles of an earlier run; that process isn't ended, so close or kill it first.
  if (process.hProcess) {
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    process = PROCESS_INFORMATION{};
  }
  std::string line = "\"" + folder + "Quib.exe\" " + arguments;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  std::vector<char> text(line.begin(), line.end());
  text.push_back(0);
  return CreateProcessA(nullptr, text.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process) != FALSE;
}

HWND QuibRun::WaitForWindow(const char* className, const char* title, int ms) {
  for (int waited = 0; waited < ms; waited += 50) {
    WindowQuery query;
    query.process = process.dwProcessId;
    query.className = className;
    query.title = title;
    if (HWND found = FindTopWindow(query)) return found;
    // This wait is also the pause between looks, and it ends the search early once the program has
    // exited.
    if (WaitForSingleObject(process.hProcess, 50) == WAIT_OBJECT_0) return nullptr;
  }
  return nullptr;
}

HWND QuibRun::StartPastWelcome(const std::string& arguments, int button) {
  if (!Start(arguments)) {
    std::fprintf(stderr, "Quib.exe %s did not start: error %lu\n", arguments.c_str(), GetLastError());
    return nullptr;
  }
  HWND box = QuestionBox();
  if (!box) {
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    std::fprintf(stderr, "Quib.exe %s showed no welcome; %s %lu\n", arguments.c_str(),
                 code == STILL_ACTIVE ? "still running, code" : "ended with code", code);
    return nullptr;
  }
  Press(box, button);
  return Main();
}

void QuibRun::Press(HWND box, int id) {
  // Posted, so it returns before the program reacts; callers must wait for the effect.
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
}

int QuibRun::OpenDialogs() {
  WindowQuery query;
  query.process = process.dwProcessId;
  query.className = "#32770";
  return CountTopWindows(query);
}

bool QuibRun::CloseAndWait(HWND main) {
  PostMessageA(main, WM_CLOSE, 0, 0);
  return WaitForSingleObject(process.hProcess, 8000) == WAIT_OBJECT_0;
}

bool QuibRun::Kill() {
  // Termination is asynchronous, so the wait is needed before files are read or the program
  // restarts.
  return TerminateProcess(process.hProcess, 9) && WaitForSingleObject(process.hProcess, 8000) == WAIT_OBJECT_0;
}

std::unique_ptr<SettingsBlock> QuibRun::SavedSettings(const std::string& dataFolder) {
  std::string bytes = ReadFile((dataFolder.empty() ? folder : dataFolder) + "dQuib.dat");
  auto block = std::make_unique<SettingsBlock>();
  // The record starts after the file's first 8 bytes; the size check keeps the copy within the
  // bytes read.
  if (bytes.size() == SettingsFileSize) memcpy(static_cast<void*>(block.get()), bytes.data() + 8, sizeof *block);
  return block;
}
