// The two-button question box that both programs use for questions and notices.
// A caller fills the request values, calls ShowQuestionBox and reads DialogResult.
// The request and the answer are per thread, so that a box shown from one thread (the
// time-up window) never takes the texts or the answer of a box open on another.
#pragma once
#include <cstdint>

extern thread_local const char* QuestionText;
extern thread_local const char* FirstButtonText;
extern thread_local const char* SecondButtonText;
extern thread_local uint32_t QuestionMode;       // below 10: large message font; 10 or more: small
extern thread_local uint32_t QuestionOnTop;      // 1: the box is top-most (set again after every box)
extern thread_local uint32_t QuestionAutoClose;  // seconds until the box closes by itself; 0 never
extern thread_local uint32_t DialogResult;       // 1 first button or auto close, 2 second or Escape

// owner is a window handle (HWND) or nullptr. Platform-neutral code sees it as void*.
void ShowQuestionBox(void* owner);
// ShowWindow(GetDlgItem(dialog, id), showCommand).
void ShowDialogControl(void* dialog, int id, int showCommand);
