// The question box: a message above two large buttons. The request values are per
// thread; each open box copies them when it opens and keeps its own fonts and answer,
// so boxes open on two threads at once never take each other's texts or answer.
#include "question_box.h"
#include "question_box_ids.h"
#include "window_dpi.h"

#include <windows.h>

thread_local const char* QuestionText = nullptr;
thread_local const char* FirstButtonText = nullptr;
thread_local const char* SecondButtonText = nullptr;
thread_local uint32_t QuestionMode = 0;
thread_local uint32_t QuestionOnTop = 1;
thread_local uint32_t QuestionAutoClose = 0;
thread_local uint32_t DialogResult = 0;

namespace {

constexpr UINT_PTR AutoCloseTimer = 2;

// What one open box shows and answers, copied from the request when it opens.
struct QuestionBoxState {
  const char* text;
  const char* firstButton;
  const char* secondButton;
  uint32_t mode;
  uint32_t onTop;
  uint32_t autoClose;
  uint32_t answer;
  HFONT largeFont;
  HFONT smallFont;
};

void ClearQuestionRequest() {
  QuestionText = nullptr;
  FirstButtonText = nullptr;
  SecondButtonText = nullptr;
  QuestionMode = 0;
  QuestionAutoClose = 0;
  QuestionOnTop = 1;
}

// height at 96 DPI, scaled to the box's DPI.
HFONT CreateBoxFont(HWND box, int height) {
  return CreateFontA(ScaleToWindowDpi(box, height), 0, 0, 0, 50, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
}

void OnBoxInit(HWND box, QuestionBoxState* state) {
  SetWindowLongPtrA(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  if (state->onTop)
    SetWindowPos(box, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  SetDlgItemTextA(box, QUESTION_BOX_MESSAGE, state->text ? state->text : "");
  SetDlgItemTextA(box, IDOK, state->firstButton ? state->firstButton : "");
  SetDlgItemTextA(box, IDCANCEL, state->secondButton ? state->secondButton : "");
  if (state->autoClose > 0)
    SetTimer(box, AutoCloseTimer, state->autoClose * 1000, nullptr);
  state->largeFont = CreateBoxFont(box, 20);
  state->smallFont = CreateBoxFont(box, 16);
  SendDlgItemMessageA(box, IDOK, WM_SETFONT, reinterpret_cast<WPARAM>(state->largeFont), FALSE);
  SendDlgItemMessageA(box, IDCANCEL, WM_SETFONT, reinterpret_cast<WPARAM>(state->largeFont), FALSE);
  HFONT messageFont = state->mode < 10 ? state->largeFont : state->smallFont;
  SendDlgItemMessageA(box, QUESTION_BOX_MESSAGE, WM_SETFONT, reinterpret_cast<WPARAM>(messageFont), FALSE);
}

// Ends the box with its answer. The fonts are deleted once the controls are gone.
void EndBox(HWND box, QuestionBoxState* state, uint32_t answer) {
  KillTimer(box, AutoCloseTimer);
  state->answer = answer;
  EndDialog(box, 0);
}

INT_PTR CALLBACK QuestionBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<QuestionBoxState*>(GetWindowLongPtrA(box, GWLP_USERDATA));
  switch (message) {
    case WM_INITDIALOG:
      OnBoxInit(box, reinterpret_cast<QuestionBoxState*>(lParam));
      return TRUE;
    case WM_COMMAND:
      if (!state) return FALSE;
      if (LOWORD(wParam) == IDOK) EndBox(box, state, 1);
      else if (LOWORD(wParam) == IDCANCEL) EndBox(box, state, 2);
      else return FALSE;
      return TRUE;
    case WM_TIMER:
      if (!state || wParam != AutoCloseTimer) return FALSE;
      EndBox(box, state, 1);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

void ShowQuestionBox(void* owner) {
  QuestionBoxState state{QuestionText, FirstButtonText, SecondButtonText, QuestionMode,
                         QuestionOnTop, QuestionAutoClose, 0, nullptr, nullptr};
  // The request is one-shot: it is taken now and cleared for the caller's next box.
  ClearQuestionRequest();
  DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(QUESTION_BOX_DIALOG),
                  static_cast<HWND>(owner), QuestionBoxProc, reinterpret_cast<LPARAM>(&state));
  if (state.largeFont) DeleteObject(state.largeFont);
  if (state.smallFont) DeleteObject(state.smallFont);
  DialogResult = state.answer;  // 0 only when the box could not be shown at all
}

void ShowDialogControl(void* dialog, int id, int showCommand) {
  ShowWindow(GetDlgItem(static_cast<HWND>(dialog), id), showCommand);
}
