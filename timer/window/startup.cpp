// Start-up: the folders, strings and settings, the window class and the main window, then
// translucency, placement and on-top.
#include "startup.h"

#include <windows.h>
#include <commctrl.h>

#include "command_line.h"
#include "count.h"
#include "dpi.h"
#include "folders.h"
#include "interface_strings.h"
#include "kept_count.h"
#include "main_window.h"
#include "options.h"
#include "platform.h"
#include "resource.h"
#include "settings.h"
#include "taskbar.h"
#include "text.h"
#include "tray.h"

namespace {

constexpr int StartWidth = 165;
constexpr int StartHeight = 120;

void ApplyStoredPlacement(HWND window) {
  WINDOWPLACEMENT placement;
  static_assert(sizeof placement == sizeof gSettings.WindowPlacement);
  CopyMemory(&placement, gSettings.WindowPlacement, sizeof placement);
  if (placement.length != sizeof placement) {
    ShowWindow(window, SW_SHOW);
    return;
  }
  placement.showCmd = SW_SHOWNORMAL;
  SetWindowPlacement(window, &placement);
}

}  // namespace

void RegisterMainWindowClass() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_BYTEALIGNWINDOW;
  windowClass.lpfnWndProc = MainWindowProc;
  windowClass.hInstance = gWindow.Instance;
  windowClass.hIcon = static_cast<HICON>(LoadImageW(gWindow.Instance, MAKEINTRESOURCEW(QUIB_ICON), IMAGE_ICON, 32, 32, 0));
  gWindow.SmallIcon = static_cast<HICON>(LoadImageW(gWindow.Instance, MAKEINTRESOURCEW(QUIB_ICON), IMAGE_ICON, 16, 16, 0));
  windowClass.hIconSm = gWindow.SmallIcon;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = MainWindowClass;
  RegisterClassExW(&windowClass);
  RegisterTaskbarCreated();
  RegisterTaskbarButtonCreated();
}

HWND CreateMainWindow() {
  int width = ScalePixels(nullptr, StartWidth);
  int height = ScalePixels(nullptr, StartHeight);
  int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  return CreateWindowExW(0, MainWindowClass, MainWindowTitle, WS_OVERLAPPEDWINDOW, left, top, width, height,
                         nullptr, nullptr, gWindow.Instance, nullptr);
}

HWND StartUp() {
  gWindow.Instance = GetModuleHandleW(nullptr);
  LocateFolders();
  LoadInterfaceStrings();
  LoadSettings();
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  char description[PathWidth];
  uint32_t versionCode = DescribeWindowsVersion(description);
  gSettings.TransparencySupported = TransparencyOffered(versionCode, LayeredWindowsAvailable());
  gCount.Target = 0;
  CommandLineRequest request = ApplyCommandLine();
  RegisterMainWindowClass();
  HWND window = CreateMainWindow();
  bool resumed = TakeUpKeptCount(request);
  if (gSettings.Transparent && gSettings.TransparencySupported) ApplyTransparency(window, gSettings.Opacity);
  if (gSettings.RememberPosition) ApplyStoredPlacement(window);
  else ShowWindow(window, SW_SHOW);
  ApplyOnTop(window, gSettings.OnTopTimer);
  if (request.start && !resumed) PostMessageW(window, WM_COMMAND, Command::StartStop, 0);
  RebuildSystemMenu();
  return window;
}
