/*
 * Runs test code inside windows that block their caller. RunSheet and RunAboutBox store the script
 * in a global and start a thread timer before they open the window, because the opening call comes
 * back only after the window has closed. The window's own message loop then delivers the timer,
 * whose callback finds the window, kills the timer, runs the script and closes the window if the
 * script left it open. AnswerDialogLater works the same way, with its own globals, for a dialog
 * that the script opens, so one script and one answer can be pending at a time.
 */
#include "sheet_driver.h"

#include <commctrl.h>

#include <cstdio>
#include <vector>

#include "main_window.h"
#include "options.h"
#include "platform.h"
#include "version.h"
#include "win32_support.h"

namespace {

std::function<void(HWND)> Script;
int CloseButton = PSBTN_CANCEL;

std::function<void(HWND)> Answer;
int AnswerMarker = 0;
int AnswerTries = 0;
bool Answered = false;

Pixels Captured;  // the last SaveScreenshot's client area

bool IsPropertySheet(HWND window) { return PropSheet_GetTabControl(window) != nullptr; }

HWND FindThreadDialog(int markerId) {
  WindowQuery query;
  query.thread = GetCurrentThreadId();
  query.className = "#32770";
  query.control = markerId;
  return FindTopWindow(query);
}

// Shared by both script callbacks and set to 0 by each Run function. With a 10 ms timer, 250 tries
// give up after 2.5 seconds at the earliest.
int ScriptTries = 0;

// The dialog manager shows a modal window once its queue is idle, so the script waits
// until the window is visible.
void CALLBACK RunSheetScript(HWND, UINT, UINT_PTR timer, DWORD) {
  WindowQuery query;
  query.thread = GetCurrentThreadId();
  query.matches = IsPropertySheet;
  HWND sheet = FindTopWindow(query);
  if (!sheet && ++ScriptTries < 250) return;
  // Killed before the script runs: scripts pump messages, and a live timer would start the script
  // again from inside itself.
  KillTimer(nullptr, timer);
  if (!sheet) return;
  Script(sheet);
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
  if (IsWindow(box) && IsWindowVisible(box)) SendMessageA(box, WM_COMMAND, IDOK, 0);
}

void CALLBACK TryAnswer(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = FindThreadDialog(AnswerMarker);
  if (!dialog && ++AnswerTries < 250) return;
  KillTimer(nullptr, timer);
  if (!dialog) return;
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
  OpenOptionsSheet(gWindow.Main, gWindow.Tooltips);
  PumpMessages();
}

void RunAboutBox(const std::function<void(HWND box)>& script) {
  Script = script;
  ScriptTries = 0;
  SetTimer(nullptr, 0, 10, RunBoxScript);
  ShowAboutBox(gWindow.Main, gWindow.Tooltips);
  PumpMessages();
}

HWND ShowPage(HWND sheet, int index) {
  PropSheet_SetCurSel(sheet, nullptr, index);
  PumpMessages();
  return PropSheet_GetCurrentPageHwnd(sheet);
}

void PickListEntry(HWND page, int id, int index) {
  HWND list = GetDlgItem(page, id);
  // CB_SETCURSEL does not notify the parent, so the page is sent CBN_SELCHANGE by hand; otherwise
  // it would not react to the new selection.
  SendMessageA(list, CB_SETCURSEL, index, 0);
  SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

void ClickButton(HWND page, int id) {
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
  tool.hwnd = GetDlgItem(dialog, id);
  tool.uId = reinterpret_cast<UINT_PTR>(tool.hwnd);
  tool.lpszText = text;
  SendMessageA(gWindow.Tooltips, TTM_GETTEXTA, sizeof(text), reinterpret_cast<LPARAM>(&tool));
  return text;
}

// One answer is held at a time, so call this again only once the earlier dialog has been found, or
// from inside its answer. With 250 ticks of 20 ms the timer gives up after 5 seconds at the
// earliest, and Answered stays false.
void AnswerDialogLater(int markerId, const std::function<void(HWND dialog)>& answer) {
  Answer = answer;
  AnswerMarker = markerId;
  AnswerTries = 0;
  Answered = false;
  SetTimer(nullptr, 0, 20, TryAnswer);
}

bool DialogWasAnswered() { return Answered; }

int CountOptionSheets() {
  WindowQuery query;
  query.thread = GetCurrentThreadId();
  query.className = "#32770";
  query.title = QUIB_TITLE;
  query.visibleOnly = false;
  query.matches = IsPropertySheet;
  return CountTopWindows(query);
}

void PumpMessages() { PumpFor(15); }

bool SaveScreenshot(HWND window, const char* name) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PumpMessages();
  Captured = CaptureClient(window);
  return Captured.SaveBmp(std::string(name) + ".bmp");
}

COLORREF CapturedPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= Captured.width || y >= Captured.height) return CLR_INVALID;
  uint32_t pixel = Captured.At(x, y);
  // The capture has red in the high byte, a COLORREF in the low one: 0x0AC81E becomes RGB(10, 200,
  // 30), which is 0x1EC80A.
  return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}
