// A plain owner window with a tooltip window, in place of the timer's main window, and the
// window side of the core's seam as no-ops.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>

#include "window_links.h"

HINSTANCE Instance = nullptr;
HWND MainWindow = nullptr;
HWND TooltipWindow = nullptr;
uint32_t OptionsOpen = 0;
uint32_t AboutOpen = 0;
RECT TimeRect = {};

// With TTF_IDISHWND the id is the control's window handle, and TTF_SUBCLASS lets the tooltip
// window watch the control's mouse messages itself. The tooltip window must exist before this
// call. The cast is needed because TOOLINFOA has no const text pointer.
void AddControlTooltip(HWND parent, int id, const char* text) {
  TOOLINFOA tool = {};
  tool.cbSize = sizeof(tool);
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = parent;
  tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(parent, id));
  tool.lpszText = const_cast<char*>(text);
  SendMessageA(TooltipWindow, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

// The order matters: the class needs the instance, the window needs the class, and the tooltip
// window takes the main window as its owner, so it is destroyed with it.
void CreateStandInMainWindow() {
  Instance = GetModuleHandleA(nullptr);
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = Instance;
  windowClass.lpszClassName = "QuibTime";
  RegisterClassA(&windowClass);
  MainWindow = CreateWindowA("QuibTime", "Quib", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 150, nullptr,
                             nullptr, Instance, nullptr);
  TooltipWindow = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, 0, 0, 0, 0, MainWindow,
                                  nullptr, Instance, nullptr);
}

void PlatformSetStartStopCaption(const char*) {}
void PlatformSetDirectionCaption(const char*) {}
void PlatformApplyButtonVisibility() {}
void PlatformRepaintWindow(bool) {}
void PlatformSetWindowTitle(const char*) {}
void PlatformMinimiseWindow() {}
void PlatformRebuildSystemMenu() {}
void PlatformCloseSound() {}
// The caller gets eleven zeros, not whatever its array held before.
void PlatformGetWindowPlacement(int32_t placement[11]) {
  for (int i = 0; i < 11; ++i) placement[i] = 0;
}
void PlatformOpenReadMe() {}
