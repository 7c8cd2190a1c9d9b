// The question box: answers by Escape, Enter and automatic close, top-most unless the
// caller clears it, fonts by mode, and two boxes open on two threads at once.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "question_box.h"
#include "question_box_ids.h"
#include "win32_support.h"

namespace {

// Finds this thread's open question box (the box runs on the caller's thread).
HWND OpenBoxOfThread(DWORD thread) {
  WindowQuery query;
  query.thread = thread;
  query.title = "Quib 1.22";
  return FindTopWindow(query);
}

// What the box looked like when the timer fired, and what to do to it then.
struct Observed {
  std::string message, first, second;
  LONG exStyle = 0;
  int messageFontHeight = 0, buttonFontHeight = 0;
  WPARAM key = 0;  // key to press on the focused control, 0 for none
  HICON bigIcon = nullptr, smallIcon = nullptr;
  const char* shot = nullptr;  // a screenshot of the screen with the box, when named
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
  Watch->bigIcon = reinterpret_cast<HICON>(SendMessageA(box, WM_GETICON, ICON_BIG, 0));
  Watch->smallIcon = reinterpret_cast<HICON>(SendMessageA(box, WM_GETICON, ICON_SMALL, 0));
  if (Watch->shot) {
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    (void)CaptureScreen({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}).SaveBmp(Watch->shot);
  }
  if (Watch->key) {
    HWND focus = GetFocus();
    PostMessageA(focus ? focus : box, WM_KEYDOWN, Watch->key, 0);
    PostMessageA(focus ? focus : box, WM_KEYUP, Watch->key, 0);
  }
}

// The two ways to ask: a box made for the question, or one made ahead and asked later.
enum class Form { Made, Prepared };
const Form Forms[] = {Form::Made, Form::Prepared};
const char* FormName(Form form) { return form == Form::Made ? "made" : "prepared"; }

uint32_t Ask(HWND owner, const Question& question, Form form) {
  if (form == Form::Made) return AskQuestion(owner, question);
  // Made with another question, so that every text and option is changed when it is asked.
  Question likely;
  likely.text = "Likely";
  likely.firstButton = "One";
  likely.secondButton = "Two";
  likely.onTop = !question.onTop;
  likely.mode = question.mode < SmallMessageMode ? SmallMessageMode : 0;
  PreparedQuestion box;
  if (!PrepareQuestion(owner, likely, &box)) return 0;
  return AskPreparedQuestion(&box, question);
}

// Shows a box with question, looks at it after a moment and presses key.
uint32_t ShowAndAnswer(const Question& question, Observed& observed, Form form = Form::Made) {
  Watch = &observed;
  SetTimer(nullptr, 0, 150, LookAtBox);
  uint32_t answer = Ask(nullptr, question, form);
  Watch = nullptr;
  return answer;
}

TEST(QuestionBox, KeysAnswerWhateverTheCaptions) {
  struct Case {
    WPARAM key;
    uint32_t answer;
  };
  const Case cases[] = {{VK_ESCAPE, 2}, {VK_RETURN, 1}};
  for (Form form : Forms) {
    for (const Case& c : cases) {
      Question question;
      question.text = "Go on?";
      question.firstButton = "Later";
      question.secondButton = "Now";
      Observed observed;
      observed.key = c.key;
      EXPECT_EQ(ShowAndAnswer(question, observed, form), c.answer) << FormName(form) << ", key " << c.key;
      EXPECT_TRUE(observed.seen) << FormName(form);
      EXPECT_EQ(observed.message, "Go on?") << FormName(form);
      EXPECT_EQ(observed.first, "Later") << FormName(form);
      EXPECT_EQ(observed.second, "Now") << FormName(form);
    }
  }
}

// The task bar and the window switcher show the program's icon for a box (the welcome,
// the time-up window), not the system's default one.
TEST(QuestionBox, CarriesTheProgramsIcon) {
  Question question;
  question.text = "Whose icon?";
  Observed observed;
  observed.key = VK_ESCAPE;
  observed.shot = "question_box_icon.bmp";
  ShowAndAnswer(question, observed);
  ASSERT_TRUE(observed.seen);
  const struct {
    const char* kind;
    HICON icon;
    int size;
  } icons[] = {{"big", observed.bigIcon, GetSystemMetrics(SM_CXICON)},
               {"small", observed.smallIcon, GetSystemMetrics(SM_CXSMICON)}};
  for (const auto& c : icons) {
    ASSERT_NE(c.icon, nullptr) << c.kind << ": no icon of its own, the default shows";
    HICON own = static_cast<HICON>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(QUESTION_BOX_ICON), IMAGE_ICON, c.size, c.size, 0));
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(DrawnIcon(c.icon, c.size).data == DrawnIcon(own, c.size).data) << c.kind << ": the program's icon";
    DestroyIcon(own);
  }
}

TEST(QuestionBox, ClosesByItselfAfterThreeSecondsAnsweringOne) {
  Question question;
  question.text = "Time is up";
  question.autoClose = 3;
  Observed observed;
  DWORD start = GetTickCount();
  EXPECT_EQ(ShowAndAnswer(question, observed), 1u);
  DWORD took = GetTickCount() - start;
  EXPECT_GE(took, 2900u) << "not before three seconds";
  EXPECT_TRUE(observed.seen);
  Observed prepared;
  start = GetTickCount();
  EXPECT_EQ(ShowAndAnswer(question, prepared, Form::Prepared), 1u) << "prepared";
  EXPECT_GE(GetTickCount() - start, 2900u) << "prepared: not before three seconds";
  // A question that does not ask for an automatic close gets none.
  Observed plain;
  plain.key = VK_ESCAPE;
  EXPECT_EQ(ShowAndAnswer(Question{}, plain), 2u) << "no auto-close unless asked for";
  EXPECT_TRUE(plain.seen);
}

// A question is top-most unless it says otherwise; a default one after one that was not
// is top-most again.
TEST(QuestionBox, TopMostUnlessTheQuestionSaysOtherwise) {
  struct Case {
    bool setOnTop;  // false: the question's default is kept
    bool onTop;
    bool topMost;
  };
  const Case cases[] = {{false, false, true}, {true, false, false}, {false, false, true}, {true, true, true}};
  for (Form form : Forms) {
    for (const Case& c : cases) {
      Question question;
      if (c.setOnTop) question.onTop = c.onTop;
      Observed observed;
      observed.key = VK_ESCAPE;
      ShowAndAnswer(question, observed, form);
      EXPECT_EQ((observed.exStyle & WS_EX_TOPMOST) != 0, c.topMost)
          << FormName(form) << ", " << (c.setOnTop ? (c.onTop ? "onTop set" : "onTop cleared") : "default question");
    }
  }
}

TEST(QuestionBox, ModeTenShowsTheMessageInTheSmallFont) {
  struct Case {
    uint32_t mode;
    int messageHeight;
  };
  const Case cases[] = {{0, 20}, {1, 20}, {10, 16}};
  for (Form form : Forms) {
    for (const Case& c : cases) {
      Question question;
      question.mode = c.mode;
      question.text = "Welcome";
      Observed observed;
      observed.key = VK_ESCAPE;
      ShowAndAnswer(question, observed, form);
      EXPECT_EQ(observed.messageFontHeight, c.messageHeight) << FormName(form) << ", mode " << c.mode;
      EXPECT_EQ(observed.buttonFontHeight, 20) << FormName(form) << ", mode " << c.mode;
    }
  }
  // A question that sets no mode takes the large font.
  Observed plain;
  plain.key = VK_ESCAPE;
  ShowAndAnswer(Question{}, plain);
  EXPECT_EQ(plain.messageFontHeight, 20) << "default mode";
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
    Question question;
    question.text = "Second box";
    question.firstButton = "OK";
    question.secondButton = "Stop Repeat";
    question.autoClose = 1;
    box->answer = ShowAndAnswer(question, box->observed);
  });
}

TEST(QuestionBox, TwoBoxesOnTwoThreadsKeepTheirOwnTextsAndAnswers) {
  SecondBox secondBox;
  PendingSecondBox = &secondBox;
  SetTimer(nullptr, 0, 100, OpenSecondBox);
  Question question;
  question.text = "First box";
  question.firstButton = "Yes";
  question.secondButton = "No";
  Observed first;
  // The first box is answered by Escape only after the second has closed by itself.
  Watch = &first;
  SetTimer(nullptr, 0, 1800, LookAtBox);
  first.key = VK_ESCAPE;
  uint32_t firstAnswer = AskQuestion(nullptr, question);
  Watch = nullptr;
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

HWND PreparedOwner = nullptr;
bool OwnerDisabledWhileShown = false;

// Once this thread's box shows: notes whether its owner is disabled and clicks button 2.
void CALLBACK ClickSecondWhenShown(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND shown = OpenBoxOfThread(GetCurrentThreadId());
  if (!shown) return;
  KillTimer(nullptr, timer);
  OwnerDisabledWhileShown = !IsWindowEnabled(PreparedOwner);
  SendMessageA(GetDlgItem(shown, IDCANCEL), BM_CLICK, 0, 0);
}

// A box made ahead stays hidden and deaf until it is asked; asked, it is modal over its
// owner as a box made for the question is, and it is gone once answered.
TEST(QuestionBox, PreparedBoxWaitsHiddenThenIsModalOverItsOwner) {
  HWND owner = CreateWindowA("STATIC", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(owner, nullptr);
  PreparedQuestion box;
  Question question;
  question.text = "Time is up";
  ASSERT_TRUE(PrepareQuestion(owner, question, &box));
  EXPECT_FALSE(IsWindowVisible(box.box)) << "hidden until asked";
  EXPECT_EQ(GetWindow(box.box, GW_OWNER), owner);
  SendMessageA(box.box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(IsWindow(box.box)) << "its buttons do nothing before it is asked";
  EXPECT_TRUE(IsWindowEnabled(owner));

  PreparedOwner = owner;
  OwnerDisabledWhileShown = false;
  SetTimer(nullptr, 0, 150, ClickSecondWhenShown);
  HWND made = box.box;
  EXPECT_EQ(AskPreparedQuestion(&box, question), 2u) << "the second button, clicked";
  EXPECT_TRUE(OwnerDisabledWhileShown) << "modal over its owner";
  EXPECT_TRUE(IsWindowEnabled(owner)) << "the owner is given back";
  EXPECT_FALSE(IsWindow(made)) << "gone once answered";

  // One that is not asked is thrown away.
  ASSERT_TRUE(PrepareQuestion(owner, question, &box));
  made = box.box;
  DiscardPreparedQuestion(&box);
  EXPECT_FALSE(IsWindow(made));
  DestroyWindow(owner);
}

}  // namespace
