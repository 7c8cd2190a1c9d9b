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
#include "wide.h"

namespace {

// Builds up gWindow, gSettings and gCount in an order where later steps rest on earlier ones.
// Settings are loaded before the command line is applied, the timer's number is set before the
// window is titled, and the window exists before its translucency and placement are applied.
// Commands posted on the way wait until the message loop fetches them.
constexpr int StartWidth = 165;
constexpr int StartHeight = 120;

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
  // A system colour passed as a brush needs 1 added, so that colour index 0 is not taken for no
  // brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = MainWindowClass;
  RegisterClassExW(&windowClass);
  RegisterTaskbarCreated();
  RegisterTaskbarButtonCreated();
}

HWND CreateMainWindow() {
  int width = ScalePixels(nullptr, StartWidth);
  int height = ScalePixels(nullptr, StartHeight);
  // At 96 DPI on a 1920 x 1080 screen this gives left (1920 - 165) / 2 = 877 and top 480.
  int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  char title[TimerNameCapacity];
  TimerName(title);
  return CreateWindowExW(0, MainWindowClass, Wide(title), WS_OVERLAPPEDWINDOW, left, top, width, height,
                         nullptr, nullptr, gWindow.Instance, nullptr);
}

HWND StartUp() {
  gWindow.Instance = GetModuleHandleW(nullptr);
  LocateFolders();
  LoadInterfaceStrings();
  LoadSettings();
  // Registers the tooltip class, which must be there before CreateMainWindow because WM_CREATE
  // makes the tooltips.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  char description[PathWidth];
  uint32_t versionCode = DescribeWindowsVersion(description);
  gSettings.TransparencySupported = TransparencyOffered(versionCode, LayeredWindowsAvailable());
  gCount.Target = 0;
  CommandLineRequest request = ApplyCommandLine();
  TimerChoice timers = ChooseTimer(request.keptTimer, gSettings.RememberTimes ? KeptTimers() : 0);
  // Leaves before any window is made; wWinMain takes the nullptr as the sign to exit without a
  // message loop.
  if (request.keptTimer != 0 && timers.number == NoTimer) return nullptr;
  SetTimerNumber(timers.number);
  RegisterMainWindowClass();
  HWND window = CreateMainWindow();
  bool resumed = TakeUpKeptCount(request);
  if (gSettings.Transparent && gSettings.TransparencySupported) ApplyTransparency(window, gSettings.Opacity);
  PlaceMainWindow(window);
  ApplyOnTop(window, gSettings.OnTopTimer);
  // Posted rather than sent, so the count starts only after the rest of StartUp is done. A resumed
  // count gets no such command.
  if (request.start && !resumed) PostMessageW(window, WM_COMMAND, Command::StartStop, 0);
  RebuildSystemMenu();
  // The timers started here read the settings this one has (after a first run, too).
  if (timers.others != 0) SaveSettings();
  StartKeptTimers(timers.others);
  return window;
}
