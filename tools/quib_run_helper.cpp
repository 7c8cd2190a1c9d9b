// Helps tools/run.sh show a running timer on a machine without a display.
//   quib_run_helper welcome   answers a first-run welcome with its first button, if one
//                             comes up within a few seconds, then waits for the timer window
//   quib_run_helper close     asks the timer to close (it saves its settings) and waits
//   quib_run_helper caption-font
//                             exits 0 when Wine has the Marlett font, with which it draws
//                             the glyphs of the caption buttons
#include <windows.h>

#include <cstring>

namespace {

int CALLBACK NoteFont(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool HasCaptionFont() {
  LOGFONTA font{};
  font.lfCharSet = DEFAULT_CHARSET;
  strcpy(font.lfFaceName, "Marlett");
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExA(screen, &font, NoteFont, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

HWND WaitForWindow(const char* className, const char* title, int ms) {
  for (int waited = 0; waited < ms; waited += 100) {
    HWND window = FindWindowA(className, title);
    if (window) return window;
    Sleep(100);
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  if (strcmp(argv[1], "welcome") == 0) {
    HWND main = nullptr;
    for (int waited = 0; waited < 10000 && !main; waited += 100) {
      HWND box = FindWindowA("#32770", "Quib 1.22");
      if (box) PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      main = FindWindowA("QuibTime", nullptr);
      Sleep(100);
    }
    return main ? 0 : 1;
  }
  if (strcmp(argv[1], "caption-font") == 0) return HasCaptionFont() ? 0 : 1;
  if (strcmp(argv[1], "close") == 0) {
    HWND main = WaitForWindow("QuibTime", nullptr, 1000);
    if (!main) return 1;
    DWORD process = 0;
    GetWindowThreadProcessId(main, &process);
    HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, process);
    PostMessageA(main, WM_CLOSE, 0, 0);
    if (handle) {
      WaitForSingleObject(handle, 5000);
      CloseHandle(handle);
    }
    return 0;
  }
  return 2;
}
