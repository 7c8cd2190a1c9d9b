// What the end-to-end tests of the real Quib.exe share: a run of the program from a
// scratch folder of its own, driven from outside through its windows and files.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "settings.h"

// The programs and files the tests are given (Windows paths), set by main.
extern std::string QuibProgram, BuiltInStrings, ShellHandler;

std::string WindowsPath(const char* unixPath);
// Where the shell's stand-in (ShellHandler) logs each .htm page it is given to open.
constexpr const char* OpenedLog = "C:\\e2e\\opened.txt";
// The shell hands every .htm page to ShellHandler, which logs its arguments in OpenedLog.
void RegisterPageHandler();
std::string ReadFile(const std::string& path);
bool Exists(const std::string& path);
// Waits up to ms for done(), looking every 50 ms; says whether it held.
bool WaitFor(const std::function<bool()>& done, int ms = 8000);
// A window's text, read with a time limit.
std::string Text(HWND window);
std::string ButtonText(HWND main, int id);

// A run of Quib.exe from its own scratch folder.
class QuibRun {
 public:
  explicit QuibRun(const std::string& name, const std::string& parent = "C:\\e2e\\");
  ~QuibRun();

  bool Start(const std::string& arguments = "");
  HWND WaitForWindow(const char* className, const char* title, int ms = 8000);
  HWND QuestionBox(int ms = 8000) { return WaitForWindow("#32770", "Quib 1.22", ms); }
  HWND Main() { return WaitForWindow("QuibTime", nullptr); }
  // Starts and answers the first-run welcome with button; returns the main window.
  HWND StartPastWelcome(const std::string& arguments, int button = IDOK);
  static void Press(HWND box, int id);
  // The program's open dialogs (question boxes and time-up windows).
  int OpenDialogs();
  bool CloseAndWait(HWND main);
  // Ends the process at once, as a crash or a power cut would, and waits for its end.
  bool Kill();
  // The record saved in dQuib.dat (all zero when the file is not 3,008 bytes long).
  std::unique_ptr<SettingsBlock> SavedSettings(const std::string& dataFolder = "");

  std::string folder;
  PROCESS_INFORMATION process{};
};
