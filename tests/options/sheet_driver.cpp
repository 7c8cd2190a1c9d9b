/*
 * Operates the options sheet, the About box and the dialogs they open, as a user would. Opening
 * one of them blocks the test in a modal loop, so the test's script is stored and a timer started
 * beforehand; its callback looks for the window, runs the script on it and then closes it. A
 * dialog opened by the script itself needs an answer set up earlier, which works through a second
 * timer. A screenshot also keeps its pixels in memory, to be queried until the next one replaces
 * them.
 */
#include "sheet_driver.h"

#include <commctrl.h>

#include <cstdio>
#include <vector>

#include "main_window.h"
#include "options.h"
#include "platform.h"
#include "bmp_file.h"

namespace {

std::function<void(HWND)> Script;
int CloseButton = PSBTN_CANCEL;

std::function<void(HWND)> Answer;
// The id of a control that tells the expected dialog from others of the same window class.
int AnswerMarker = 0;
int AnswerTries = 0;
bool Answered = false;

// The last screenshot, row by row from the top: pixel x, y is at y * PixelsWidth + x.
std::vector<COLORREF> Pixels;
int PixelsWidth = 0;
int PixelsHeight = 0;

struct DialogSearch {
  int markerId;
  HWND found;
};

BOOL CALLBACK FindDialogWithControl(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<DialogSearch*>(data);
  char name[16];
  GetClassNameA(window, name, sizeof(name));
  if (lstrcmpA(name, "#32770") == 0 && IsWindowVisible(window) && GetDlgItem(window, search->markerId)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

HWND FindThreadDialog(int markerId) {
  DialogSearch search = {markerId, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), FindDialogWithControl, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

BOOL CALLBACK CountSheet(HWND window, LPARAM data) {
  char name[16];
  char title[32];
  GetClassNameA(window, name, sizeof(name));
  GetWindowTextA(window, title, sizeof(title));
  // Class and title are tested first, so the property sheet message goes only to dialogs with this
  // title. Hidden sheets count as well, unlike in FindSheet.
  if (lstrcmpA(name, "#32770") == 0 && lstrcmpA(title, "Quib 1.22") == 0 && PropSheet_GetTabControl(window))
    ++*reinterpret_cast<int*>(data);
  return TRUE;
}

BOOL CALLBACK FindSheet(HWND window, LPARAM data) {
  if (PropSheet_GetTabControl(window) && IsWindowVisible(window)) {
    *reinterpret_cast<HWND*>(data) = window;
    return FALSE;
  }
  return TRUE;
}

// Shared by the sheet and the About box, each of which sets it to 0 before starting its timer.
int ScriptTries = 0;

// The dialog manager shows a modal window once its queue is idle, so the script waits
// until the window is visible.
void CALLBACK RunSheetScript(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND sheet = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindSheet, reinterpret_cast<LPARAM>(&sheet));
  // Only failed searches count. At 10 ms a tick the script is given up after about 2.5 seconds.
  if (!sheet && ++ScriptTries < 250) return;
  // Stopped before the script runs: a script that pumps messages would otherwise let the next tick
  // start it a second time.
  KillTimer(nullptr, timer);
  if (!sheet) return;
  Script(sheet);
  // The current page is null once the sheet has ended, so a script that closed the sheet itself
  // gets no second button press.
  if (PropSheet_GetCurrentPageHwnd(sheet)) PropSheet_PressButton(sheet, CloseButton);
  // The sheet's loop notices its end after the next message.
  PostMessageA(sheet, WM_NULL, 0, 0);
}

void CALLBACK RunBoxScript(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND box = FindThreadDialog(1000);  // the About box's EMail Us button
  if (!box && ++ScriptTries < 250) return;
  KillTimer(nullptr, timer);
  if (!box) return;
  Script(box);
  // The script may have closed the box already.
  if (IsWindow(box) && IsWindowVisible(box)) SendMessageA(box, WM_COMMAND, IDOK, 0);
}

void CALLBACK TryAnswer(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = FindThreadDialog(AnswerMarker);
  // Gives up after 250 ticks of 20 ms, about 5 seconds.
  if (!dialog && ++AnswerTries < 250) return;
  KillTimer(nullptr, timer);
  if (!dialog) return;
  // Set before the answer runs: if that sets up another answer, the flag goes back to false and
  // then stands for the newer dialog.
  Answered = true;
  auto answer = Answer;  // the answer may set up the next one
  answer(dialog);
}

}  // namespace

void RunSheet(int button, const std::function<void(HWND sheet)>& script) {
  Script = script;
  CloseButton = button;
  ScriptTries = 0;
  SetTimer(nullptr, 0, 10, RunSheetScript);
  // Returns only when the sheet has closed, so script and button must be in place and the timer
  // running before this call.
  OpenOptionsSheet(Window.Main, Window.Tooltips);
  PumpMessages();
}

void RunAboutBox(const std::function<void(HWND box)>& script) {
  Script = script;
  ScriptTries = 0;
  SetTimer(nullptr, 0, 10, RunBoxScript);
  ShowAboutBox(Window.Main, Window.Tooltips);
  PumpMessages();
}

HWND ShowPage(HWND sheet, int index) {
  // A page's window is created when it is first shown, so its handle is asked for only after the
  // switch.
  PropSheet_SetCurSel(sheet, nullptr, index);
  PumpMessages();
  return PropSheet_GetCurrentPageHwnd(sheet);
}

void PickListEntry(HWND page, int id, int index) {
  HWND list = GetDlgItem(page, id);
  SendMessageA(list, CB_SETCURSEL, index, 0);
  // CB_SETCURSEL does not notify the parent, so the page is sent the message that a user's choice
  // would cause.
  SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

void ClickButton(HWND page, int id) {
  // If the click opens a modal dialog, this call does not return until the dialog closes;
  // AnswerDialogLater has to come before it.
  SendMessageA(GetDlgItem(page, id), BM_CLICK, 0, 0);
  PumpMessages();
}

void TypeText(HWND page, int id, const char* text) { SetDlgItemTextA(page, id, text); }

std::string ControlText(HWND page, int id) {
  char text[700] = {};
  GetDlgItemTextA(page, id, text, sizeof(text));
  return text;
}

LRESULT ListSelection(HWND page, int id) { return SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0); }
bool IsTicked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }
bool IsEnabled(HWND page, int id) { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; }

std::string ToolText(HWND dialog, int id) {
  char text[200] = {};
  TOOLINFOA tool = {};
  tool.cbSize = sizeof(tool);
  // The tooltip window finds a tool by the pair hwnd and uId, and here both are the control's
  // handle. The buffer starts empty, so a tool that is not found gives an empty text.
  tool.hwnd = GetDlgItem(dialog, id);
  tool.uId = reinterpret_cast<UINT_PTR>(tool.hwnd);
  tool.lpszText = text;
  SendMessageA(Window.Tooltips, TTM_GETTEXTA, sizeof(text), reinterpret_cast<LPARAM>(&tool));
  return text;
}

// Holds one answer at a time: a further call replaces the stored function and marker and clears
// the result.
void AnswerDialogLater(int markerId, const std::function<void(HWND dialog)>& answer) {
  Answer = answer;
  AnswerMarker = markerId;
  AnswerTries = 0;
  Answered = false;
  SetTimer(nullptr, 0, 20, TryAnswer);
}

bool DialogWasAnswered() { return Answered; }

int CountOptionSheets() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountSheet, reinterpret_cast<LPARAM>(&count));
  return count;
}

void PumpMessages() {
  MSG message;
  // Several rounds with short pauses also catch messages that arrive in response to earlier ones.
  // Dispatching runs timer callbacks too, so a waiting answer can be given from here.
  for (int round = 0; round < 3; ++round) {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    Sleep(5);
  }
}

bool SaveScreenshot(HWND window, const char* name) {
  // Paints window and children at once, so that the copy does not show outdated content.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PumpMessages();
  RECT area;
  GetClientRect(window, &area);
  int width = area.right;
  int height = area.bottom;
  if (width <= 0 || height <= 0) return false;
  HDC source = GetDC(window);
  HDC memory = CreateCompatibleDC(source);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
  GdiFlush();
  auto* rows = static_cast<uint32_t*>(bits);
  Pixels.assign(size_t(width) * height, 0);
  // Rows of 32-bit pixels have no padding, so one index runs through the whole image. A pixel
  // holds blue in its lowest byte and a COLORREF red: 00112233 is stored as 00332211.
  for (size_t i = 0; i < Pixels.size(); ++i) {
    uint32_t bgra = rows[i];
    Pixels[i] = RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF);
    rows[i] = bgra | 0xFF000000u;  // opaque, so that viewers do not take the image for transparent
  }
  PixelsWidth = width;
  PixelsHeight = height;
  char path[MAX_PATH];
  std::snprintf(path, sizeof(path), "%s.bmp", name);
  bool saved = WriteBmpFile(path, info.bmiHeader, bits);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, source);
  return saved;
}

COLORREF CapturedPixel(int x, int y) {
  // Before the first screenshot width and height are 0, so any position gives CLR_INVALID.
  if (x < 0 || y < 0 || x >= PixelsWidth || y >= PixelsHeight) return CLR_INVALID;
  return Pixels[size_t(y) * PixelsWidth + x];
}
