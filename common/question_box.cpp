// The question box: a message above two large buttons. Each open box keeps its request,
// its fonts and its answer in a record of its own on the caller's stack.
#include "question_box.h"
#include "question_box_ids.h"
#include "wide.h"
#include "window_dpi.h"
#include "window_text.h"

#include <cstring>

namespace {

constexpr UINT_PTR AutoCloseTimer = 2;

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

// The box's fonts, made for its DPI; the buttons take the large one.
void MakeBoxFonts(HWND box, QuestionBoxState* state) {
  state->largeFont = CreateBoxFont(box, 20);
  state->smallFont = CreateBoxFont(box, 16);
  SendDlgItemMessageW(box, IDOK, WM_SETFONT, reinterpret_cast<WPARAM>(state->largeFont), FALSE);
  SendDlgItemMessageW(box, IDCANCEL, WM_SETFONT, reinterpret_cast<WPARAM>(state->largeFont), FALSE);
}

const char* OrEmpty(const char* text) { return text ? text : ""; }

// The message's font by the question's mode.
void SetMessageFont(HWND box, const QuestionBoxState* state) {
  HFONT font = state->question.mode < SmallMessageMode ? state->largeFont : state->smallFont;
  SendDlgItemMessageW(box, QUESTION_BOX_MESSAGE, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void SetTopMost(HWND box, bool onTop) {
  SetWindowPos(box, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

// What the box shows of its question: texts, message font, top-most.
void FillBox(HWND box, QuestionBoxState* state) {
  const Question& question = state->question;
  if (question.onTop) SetTopMost(box, true);
  SetItemUtf8(box, QUESTION_BOX_MESSAGE, OrEmpty(question.text));
  SetItemUtf8(box, IDOK, OrEmpty(question.firstButton));
  SetItemUtf8(box, IDCANCEL, OrEmpty(question.secondButton));
  SetMessageFont(box, state);
}

// The box answers from now on, and closes by itself when the question says so.
void Arm(HWND box, QuestionBoxState* state) {
  if (state->question.autoClose > 0) SetTimer(box, AutoCloseTimer, state->question.autoClose * 1000, nullptr);
  state->asked = true;
}

// A box made ahead is filled with its likely question; an asked one is also armed.
void OnBoxInit(HWND box, QuestionBoxState* state) {
  SetWindowLongPtrW(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  SetBoxIcons(box);
  MakeBoxFonts(box, state);
  FillBox(box, state);
  if (!state->prepared) Arm(box, state);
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

// The likely question's texts, kept to tell what the asked one changes.
void CopyBounded(const char* text, char* out, size_t size) {
  size_t i = 0;
  for (; text && text[i] && i + 1 < size; ++i) out[i] = text[i];
  out[i] = 0;
}

bool Differs(const char* text, const char* filled) { return std::strcmp(OrEmpty(text), filled) != 0; }

}  // namespace

uint32_t AskQuestion(HWND owner, const Question& question) {
  QuestionBoxState state{};
  state.question = question;
  DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(QUESTION_BOX_DIALOG), owner, QuestionBoxProc,
                  reinterpret_cast<LPARAM>(&state));
  DeleteBoxFonts(&state);
  return state.answer;  // 0 only when the box could not be shown at all
}

bool PrepareQuestion(HWND owner, const Question& likely, PreparedQuestion* prepared) {
  *prepared = PreparedQuestion{};
  prepared->owner = owner;
  prepared->state.prepared = true;
  prepared->state.question = likely;
  CopyBounded(likely.text, prepared->text, sizeof prepared->text);
  CopyBounded(likely.firstButton, prepared->firstButton, sizeof prepared->firstButton);
  CopyBounded(likely.secondButton, prepared->secondButton, sizeof prepared->secondButton);
  prepared->box = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(QUESTION_BOX_DIALOG), owner,
                                     QuestionBoxProc, reinterpret_cast<LPARAM>(&prepared->state));
  if (prepared->box) return true;
  DeleteBoxFonts(&prepared->state);
  return false;
}

// Shown first, as it is made: what differs from the likely question is changed after, and
// the owner is disabled after too, as that waits for the owner's thread.
uint32_t AskPreparedQuestion(PreparedQuestion* prepared, const Question& question) {
  HWND box = prepared->box;
  QuestionBoxState* state = &prepared->state;
  Question likely = state->question;
  state->question = question;
  ShowWindow(box, SW_SHOWNORMAL);
  if (Differs(question.text, prepared->text)) SetItemUtf8(box, QUESTION_BOX_MESSAGE, OrEmpty(question.text));
  if (Differs(question.firstButton, prepared->firstButton)) SetItemUtf8(box, IDOK, OrEmpty(question.firstButton));
  if (Differs(question.secondButton, prepared->secondButton))
    SetItemUtf8(box, IDCANCEL, OrEmpty(question.secondButton));
  if (question.onTop != likely.onTop) SetTopMost(box, question.onTop);
  if ((question.mode < SmallMessageMode) != (likely.mode < SmallMessageMode)) SetMessageFont(box, state);
  Arm(box, state);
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
