// The question box: a message above two large buttons. Each open box keeps its request,
// its fonts and its answer in a record of its own on the caller's stack.
#include "question_box.h"
#include "question_box_ids.h"
#include "wide.h"
#include "window_dpi.h"
#include "window_text.h"

namespace {

constexpr UINT_PTR AutoCloseTimer = 2;

// height at 96 DPI, scaled to the box's DPI.
HFONT CreateBoxFont(HWND box, int height) {
  return CreateFontW(ScaleToWindowDpi(box, height), 0, 0, 0, 50, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
}

// The box's fonts, made for its DPI; the buttons take the large one.
void MakeBoxFonts(HWND box, QuestionBoxState* state) {
  state->largeFont = CreateBoxFont(box, 20);
  state->smallFont = CreateBoxFont(box, 16);
  SendDlgItemMessageW(box, IDOK, WM_SETFONT, reinterpret_cast<WPARAM>(state->largeFont), FALSE);
  SendDlgItemMessageW(box, IDCANCEL, WM_SETFONT, reinterpret_cast<WPARAM>(state->largeFont), FALSE);
}

// What the box shows of its question: texts, message font, top-most, automatic close.
void FillBox(HWND box, QuestionBoxState* state) {
  const Question& question = state->question;
  if (question.onTop)
    SetWindowPos(box, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  SetItemUtf8(box, QUESTION_BOX_MESSAGE, question.text ? question.text : "");
  SetItemUtf8(box, IDOK, question.firstButton ? question.firstButton : "");
  SetItemUtf8(box, IDCANCEL, question.secondButton ? question.secondButton : "");
  if (question.autoClose > 0)
    SetTimer(box, AutoCloseTimer, question.autoClose * 1000, nullptr);
  HFONT messageFont = question.mode < SmallMessageMode ? state->largeFont : state->smallFont;
  SendDlgItemMessageW(box, QUESTION_BOX_MESSAGE, WM_SETFONT, reinterpret_cast<WPARAM>(messageFont), FALSE);
  state->asked = true;
}

// A box made ahead has no question yet: only its fonts. An asked one is filled at once.
void OnBoxInit(HWND box, QuestionBoxState* state) {
  SetWindowLongPtrW(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  MakeBoxFonts(box, state);
  if (!state->prepared) FillBox(box, state);
}

// Ends the box with its answer. The fonts are deleted once the controls are gone. A
// box made ahead gives its owner back before it hides, so that the owner is the window
// activated next, as when a modal box ends.
void EndBox(HWND box, QuestionBoxState* state, uint32_t answer) {
  KillTimer(box, AutoCloseTimer);
  state->answer = answer;
  if (!state->prepared) {
    EndDialog(box, 0);
    return;
  }
  if (state->disabledOwner) EnableWindow(state->disabledOwner, TRUE);
  state->disabledOwner = nullptr;
  ShowWindow(box, SW_HIDE);
  // The answer may come in a sent message, which does not end the wait for a posted one.
  PostMessageW(box, WM_NULL, 0, 0);
}

INT_PTR CALLBACK QuestionBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<QuestionBoxState*>(GetWindowLongPtrW(box, GWLP_USERDATA));
  switch (message) {
    case WM_INITDIALOG:
      OnBoxInit(box, reinterpret_cast<QuestionBoxState*>(lParam));
      return TRUE;
    case WM_COMMAND:
      if (!state || !state->asked) return FALSE;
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

void DeleteBoxFonts(QuestionBoxState* state) {
  if (state->largeFont) DeleteObject(state->largeFont);
  if (state->smallFont) DeleteObject(state->smallFont);
  state->largeFont = state->smallFont = nullptr;
}

}  // namespace

uint32_t AskQuestion(HWND owner, const Question& question) {
  QuestionBoxState state{};
  state.question = question;
  DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(QUESTION_BOX_DIALOG), owner, QuestionBoxProc,
                  reinterpret_cast<LPARAM>(&state));
  DeleteBoxFonts(&state);
  return state.answer;  // 0 only when the box could not be shown at all
}

bool PrepareQuestion(HWND owner, PreparedQuestion* prepared) {
  *prepared = PreparedQuestion{};
  prepared->owner = owner;
  prepared->state.prepared = true;
  prepared->box = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(QUESTION_BOX_DIALOG), owner,
                                     QuestionBoxProc, reinterpret_cast<LPARAM>(&prepared->state));
  if (prepared->box) return true;
  DeleteBoxFonts(&prepared->state);
  return false;
}

// Shown, the box is modal as AskQuestion's: its owner is disabled until it ends. The
// owner is disabled after the box shows, as that waits for the owner's thread.
uint32_t AskPreparedQuestion(PreparedQuestion* prepared, const Question& question) {
  HWND box = prepared->box;
  QuestionBoxState* state = &prepared->state;
  state->question = question;
  FillBox(box, state);
  ShowWindow(box, SW_SHOWNORMAL);
  if (prepared->owner && !EnableWindow(prepared->owner, FALSE)) state->disabledOwner = prepared->owner;
  MSG message;
  while (state->answer == 0 && IsWindow(box) && GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(box, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (state->disabledOwner) EnableWindow(state->disabledOwner, TRUE);
  state->disabledOwner = nullptr;
  DiscardPreparedQuestion(prepared);
  return state->answer;
}

void DiscardPreparedQuestion(PreparedQuestion* prepared) {
  if (prepared->box) DestroyWindow(prepared->box);
  prepared->box = nullptr;
  DeleteBoxFonts(&prepared->state);
}

void ShowDialogControl(HWND dialog, int id, int showCommand) { ShowWindow(GetDlgItem(dialog, id), showCommand); }
