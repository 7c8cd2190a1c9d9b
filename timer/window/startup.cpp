// Start-up: folders, strings and settings, the window class and the main window, then
// translucency, placement and on-top.
#include "startup.h"

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include "command_line.h"
#include "count.h"
#include "dpi.h"
#include "folders.h"
#include "interface_strings.h"
#include "main_window.h"
#include "options.h"
#include "platform.h"
#include "resource.h"
#include "settings.h"
#include "text.h"

namespace {

constexpr int StartWidth = 165;
constexpr int StartHeight = 120;

// The folder part of path, up to and including its last backslash (empty without one).
void CopyFolderOf(const char* path, char* folder) {
  int cut = 0;
  for (int i = 0; path[i]; ++i)
    if (path[i] == '\\') cut = i + 1;
  lstrcpynA(folder, path, cut + 1);
}

bool FileNamedQuib(const char* path) {
  int length = lstrlenA(path);
  return length >= 8 && (length == 8 || path[length - 9] == '\\') &&
         lstrcmpiA(path + length - 8, "Quib.exe") == 0;
}

void FindProgramFolder() {
  char path[MAX_PATH];
  char* name = nullptr;
  Folders.Program[0] = 0;
  DWORD own = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A program file of another name (a test program) keeps its files beside itself.
  if (own > 0 && own < MAX_PATH && !FileNamedQuib(path)) {
    CopyFolderOf(path, Folders.Program);
    return;
  }
  DWORD found = SearchPathA(nullptr, "Quib.exe", nullptr, MAX_PATH, path, &name);
  if (found > 0 && found < MAX_PATH) CopyFolderOf(path, Folders.Program);
}

bool UsesPerUserFolder() {
  char drive[4];
  lstrcpynA(drive, Folders.Program, sizeof drive);
  if (GetDriveTypeA(drive) == DRIVE_REMOVABLE) return false;
  char marker[PathWidth + 16];
  lstrcpynA(marker, Folders.Program, PathWidth);
  lstrcatA(marker, "DefSet.txt");
  PlatformFile file = PlatformOpenFile(marker, FileReadShared);
  if (!file) return false;
  PlatformCloseFile(file);
  return true;
}

void UsePerUserFolder() {
  char folder[MAX_PATH + 32];
  if (!SHGetSpecialFolderPathA(nullptr, folder, CSIDL_APPDATA, TRUE)) return;
  lstrcatA(folder, "\\Vostrane");
  CreateDirectoryA(folder, nullptr);
  lstrcatA(folder, "\\Quib");
  CreateDirectoryA(folder, nullptr);
  lstrcatA(folder, "\\");
  lstrcpynA(Folders.Data, folder, PathWidth);
}

void ApplyStoredPlacement(HWND window) {
  WINDOWPLACEMENT placement;
  static_assert(sizeof placement == sizeof Settings.WindowPlacement);
  CopyMemory(&placement, Settings.WindowPlacement, sizeof placement);
  if (placement.length != sizeof placement) {
    ShowWindow(window, SW_SHOW);
    return;
  }
  placement.showCmd = SW_SHOWNORMAL;
  SetWindowPlacement(window, &placement);
}

}  // namespace

void LocateFolders() {
  FindProgramFolder();
  lstrcpynA(Folders.Data, Folders.Program, PathWidth);
  if (UsesPerUserFolder()) UsePerUserFolder();
}

void RegisterMainWindowClass() {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_BYTEALIGNWINDOW;
  windowClass.lpfnWndProc = MainWindowProc;
  windowClass.hInstance = Window.Instance;
  windowClass.hIcon = static_cast<HICON>(LoadImageA(Window.Instance, MAKEINTRESOURCEA(QUIB_ICON), IMAGE_ICON, 32, 32, 0));
  Window.SmallIcon = static_cast<HICON>(LoadImageA(Window.Instance, MAKEINTRESOURCEA(QUIB_ICON), IMAGE_ICON, 16, 16, 0));
  windowClass.hIconSm = Window.SmallIcon;
  windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = MainWindowClass;
  RegisterClassExA(&windowClass);
}

HWND CreateMainWindow() {
  int width = ScalePixels(nullptr, StartWidth);
  int height = ScalePixels(nullptr, StartHeight);
  int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  return CreateWindowExA(0, MainWindowClass, MainWindowTitle, WS_OVERLAPPEDWINDOW, left, top, width, height,
                         nullptr, nullptr, Window.Instance, nullptr);
}

HWND StartUp() {
  Window.Instance = GetModuleHandleA(nullptr);
  LocateFolders();
  LoadInterfaceStrings();
  LoadSettings();
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  char description[PathWidth];
  uint32_t versionCode = DescribeWindowsVersion(description);
  Settings.TransparencySupported = TransparencyOffered(versionCode, LayeredWindowsAvailable());
  Count.Target = 0;
  uint32_t autoStart = ApplyCommandLine();
  RegisterMainWindowClass();
  HWND window = CreateMainWindow();
  if (Settings.Transparent && Settings.TransparencySupported) ApplyTransparency(window, Settings.Opacity);
  if (Settings.RememberPosition) ApplyStoredPlacement(window);
  else ShowWindow(window, SW_SHOW);
  ApplyOnTop(window, Settings.OnTopTimer);
  if (autoStart) PostMessageA(window, WM_COMMAND, Command::StartStop, 0);
  RebuildSystemMenu();
  return window;
}
