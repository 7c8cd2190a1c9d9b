// The question box: a message above two large buttons. Each open box keeps its request,
// its fonts and its answer in a record of its own on the caller's stack.
#include "question_box.h"
#include "question_box_ids.h"
#include "wide.h"
#include "window_dpi.h"
#include "window_text.h"

namespace {

constexpr UINT_PTR AutoCloseTimer = 2;

// What one open box shows and answers.
struct QuestionBoxState {
  Question question;
  uint32_t answer;
  HFONT largeFont;
  HFONT smallFont;
};

// height at 96 DPI, scaled to the box's DPI.
HFONT CreateBoxFont(HWND box, int height) {
  return CreateFontW(ScaleToWindowDpi(box, height), 0, 0, 0, 50, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
}

// The box's window icons: the program's own (its icon resource beside the template), so
// that the task bar and the window switcher show it rather than the system's default.
void SetBoxIcon(HWND box, WPARAM kind, int size) {
  HANDLE image = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(QUESTION_BOX_ICON), IMAGE_ICON, size, size,
                            LR_SHARED);
  SendMessageW(box, WM_SETICON, kind, reinterpret_cast<LPARAM>(image));
}

void SetBoxIcons(HWND box) {
  SetBoxIcon(box, ICON_BIG, GetSystemMetrics(SM_CXICON));
  SetBoxIcon(box, ICON_SMALL, GetSystemMetrics(SM_CXSMICON));
}

void OnBoxInit(HWND box, QuestionBoxState* state) {
  SetWindowLongPtrW(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  SetBoxIcons(box);
  const Question& question = state->question;
  if (question.onTop)
    SetWindowPos(box, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  SetItemUtf8(box, QUESTION_BOX_MESSAGE, question.text ? question.text : "");
  SetItemUtf8(box, IDOK, question.firstButton ? question.firstButton : "");
  SetItemUtf8(box, IDCANCEL, question.secondButton ? question.secondButton : "");
  if (question.autoClose > 0)
    SetTimer(box, AutoCloseTimer, question.autoClose * 1000, nullptr);
  state->largeFont = CreateBoxFont(box, 20);
  state->smallFont = CreateBoxFont(box, 16);
  SendDlgItemMessageW(box, IDOK, WM_SETFONT, reinterpret_cast<WPARAM>(state->largeFont), FALSE);
  SendDlgItemMessageW(box, IDCANCEL, WM_SETFONT, reinterpret_cast<WPARAM>(state->largeFont), FALSE);
  HFONT messageFont = question.mode < SmallMessageMode ? state->largeFont : state->smallFont;
  SendDlgItemMessageW(box, QUESTION_BOX_MESSAGE, WM_SETFONT, reinterpret_cast<WPARAM>(messageFont), FALSE);
}

// Ends the box with its answer. The fonts are deleted once the controls are gone.
void EndBox(HWND box, QuestionBoxState* state, uint32_t answer) {
  KillTimer(box, AutoCloseTimer);
  state->answer = answer;
  EndDialog(box, 0);
}

INT_PTR CALLBACK QuestionBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<QuestionBoxState*>(GetWindowLongPtrW(box, GWLP_USERDATA));
  switch (message) {
    case WM_INITDIALOG:
      OnBoxInit(box, reinterpret_cast<QuestionBoxState*>(lParam));
      return TRUE;
    case WM_COMMAND:
      if (!state) return FALSE;
      if (LOWORD(wParam) == IDOK) EndBox(box, state, FirstButtonAnswer);
      else if (LOWORD(wParam) == IDCANCEL) EndBox(box, state, SecondButtonAnswer);
      else return FALSE;
      return TRUE;
    case WM_TIMER:
      if (!state || wParam != AutoCloseTimer) return FALSE;
      EndBox(box, state, FirstButtonAnswer);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

uint32_t AskQuestion(HWND owner, const Question& question) {
  QuestionBoxState state{question, 0, nullptr, nullptr};
  DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(QUESTION_BOX_DIALOG), owner, QuestionBoxProc,
                  reinterpret_cast<LPARAM>(&state));
  if (state.largeFont) DeleteObject(state.largeFont);
  if (state.smallFont) DeleteObject(state.smallFont);
  return state.answer;  // 0 only when the box could not be shown at all
}

void ShowDialogControl(HWND dialog, int id, int showCommand) { ShowWindow(GetDlgItem(dialog, id), showCommand); }
