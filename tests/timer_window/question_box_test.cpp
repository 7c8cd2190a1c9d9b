// The question box: answers by Escape, Enter and automatic close, top-most unless the
// caller clears it, fonts by mode, and two boxes open on two threads at once.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "question_box.h"
#include "question_box_ids.h"

namespace {

BOOL CALLBACK TakeQuestionBox(HWND window, LPARAM result) {
  char title[64] = "";
  GetWindowTextA(window, title, sizeof title);
  if (std::string(title) != "Quib 1.22" || !IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<HWND*>(result) = window;
  return FALSE;
}

// Finds this thread's open question box (the box runs on the caller's thread).
HWND OpenBoxOfThread(DWORD thread) {
  HWND found = nullptr;
  EnumThreadWindows(thread, TakeQuestionBox, reinterpret_cast<LPARAM>(&found));
  return found;
}

// What the box looked like when the timer fired, and what to do to it then.
struct Observed {
  std::string message, first, second;
  LONG exStyle = 0;
  int messageFontHeight = 0, buttonFontHeight = 0;
  WPARAM key = 0;  // key to press on the focused control, 0 for none
  bool seen = false;
};
thread_local Observed* Watch = nullptr;

int FontHeight(HWND control) {
  LOGFONTA font{};
  HFONT handle = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
  if (!handle || !GetObjectA(handle, sizeof font, &font)) return 0;
  return font.lfHeight;
}

std::string Text(HWND window) {
  char text[300] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

void CALLBACK LookAtBox(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND box = OpenBoxOfThread(GetCurrentThreadId());
  if (!box || !Watch || Watch->seen) return;
  KillTimer(nullptr, timer);
  Watch->seen = true;
  Watch->message = Text(GetDlgItem(box, QUESTION_BOX_MESSAGE));
  Watch->first = Text(GetDlgItem(box, IDOK));
  Watch->second = Text(GetDlgItem(box, IDCANCEL));
  Watch->exStyle = GetWindowLongA(box, GWL_EXSTYLE);
  Watch->messageFontHeight = FontHeight(GetDlgItem(box, QUESTION_BOX_MESSAGE));
  Watch->buttonFontHeight = FontHeight(GetDlgItem(box, IDOK));
  if (Watch->key) {
    HWND focus = GetFocus();
    PostMessageA(focus ? focus : box, WM_KEYDOWN, Watch->key, 0);
    PostMessageA(focus ? focus : box, WM_KEYUP, Watch->key, 0);
  }
}

// Shows a box with the current request, looks at it after a moment and presses key.
uint32_t ShowAndAnswer(Observed& observed) {
  Watch = &observed;
  SetTimer(nullptr, 0, 150, LookAtBox);
  ShowQuestionBox(nullptr);
  Watch = nullptr;
  return DialogResult;
}

TEST(QuestionBox, KeysAnswerWhateverTheCaptions) {
  struct Case {
    WPARAM key;
    uint32_t answer;
  };
  const Case cases[] = {{VK_ESCAPE, 2}, {VK_RETURN, 1}};
  for (const Case& c : cases) {
    QuestionText = "Go on?";
    FirstButtonText = "Later";
    SecondButtonText = "Now";
    Observed observed;
    observed.key = c.key;
    EXPECT_EQ(ShowAndAnswer(observed), c.answer) << "key " << c.key;
    EXPECT_TRUE(observed.seen);
    EXPECT_EQ(observed.message, "Go on?");
    EXPECT_EQ(observed.first, "Later");
    EXPECT_EQ(observed.second, "Now");
  }
}

TEST(QuestionBox, ClosesByItselfAfterThreeSecondsAnsweringOne) {
  QuestionText = "Time is up";
  QuestionAutoClose = 3;
  Observed observed;
  DWORD start = GetTickCount();
  EXPECT_EQ(ShowAndAnswer(observed), 1u);
  DWORD took = GetTickCount() - start;
  EXPECT_GE(took, 2900u) << "not before three seconds";
  EXPECT_TRUE(observed.seen);
  EXPECT_EQ(QuestionAutoClose, 0u) << "the request is one-shot";
}

TEST(QuestionBox, TopMostUnlessClearedAndSetAgainAfterwards) {
  struct Case {
    uint32_t onTop;
    bool topMost;
  };
  const Case cases[] = {{1, true}, {0, false}, {1, true}};
  for (const Case& c : cases) {
    QuestionOnTop = c.onTop;
    Observed observed;
    observed.key = VK_ESCAPE;
    ShowAndAnswer(observed);
    EXPECT_EQ((observed.exStyle & WS_EX_TOPMOST) != 0, c.topMost) << "QuestionOnTop " << c.onTop;
    EXPECT_EQ(QuestionOnTop, 1u) << "set again after every box";
  }
}

TEST(QuestionBox, ModeTenShowsTheMessageInTheSmallFont) {
  struct Case {
    uint32_t mode;
    int messageHeight;
  };
  const Case cases[] = {{0, 20}, {1, 20}, {10, 16}};
  for (const Case& c : cases) {
    QuestionMode = c.mode;
    QuestionText = "Welcome";
    Observed observed;
    observed.key = VK_ESCAPE;
    ShowAndAnswer(observed);
    EXPECT_EQ(observed.messageFontHeight, c.messageHeight) << "mode " << c.mode;
    EXPECT_EQ(observed.buttonFontHeight, 20) << "mode " << c.mode;
    EXPECT_EQ(QuestionMode, 0u);
  }
}

// The second box of the two-thread test: opened on its own thread while the first is open.
struct SecondBox {
  Observed observed;
  uint32_t answer = 0;
  std::thread thread;
};
SecondBox* PendingSecondBox = nullptr;

void CALLBACK OpenSecondBox(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  SecondBox* box = PendingSecondBox;
  box->thread = std::thread([box]() {
    QuestionText = "Second box";
    FirstButtonText = "OK";
    SecondButtonText = "Stop Repeat";
    QuestionAutoClose = 1;
    box->answer = ShowAndAnswer(box->observed);
  });
}

TEST(QuestionBox, TwoBoxesOnTwoThreadsKeepTheirOwnTextsAndAnswers) {
  SecondBox secondBox;
  PendingSecondBox = &secondBox;
  SetTimer(nullptr, 0, 100, OpenSecondBox);
  QuestionText = "First box";
  FirstButtonText = "Yes";
  SecondButtonText = "No";
  Observed first;
  // The first box is answered by Escape only after the second has closed by itself.
  Watch = &first;
  SetTimer(nullptr, 0, 1800, LookAtBox);
  first.key = VK_ESCAPE;
  ShowQuestionBox(nullptr);
  Watch = nullptr;
  uint32_t firstAnswer = DialogResult;
  secondBox.thread.join();
  const Observed& second = secondBox.observed;
  uint32_t secondAnswer = secondBox.answer;
  EXPECT_EQ(first.message, "First box");
  EXPECT_EQ(first.second, "No");
  EXPECT_EQ(firstAnswer, 2u);
  EXPECT_TRUE(second.seen);
  EXPECT_EQ(second.message, "Second box");
  EXPECT_EQ(second.second, "Stop Repeat");
  EXPECT_EQ(secondAnswer, 1u) << "the automatic close of the second box answers 1";
}

}  // namespace
