// What a real count shows outside the window, through recorders of the calls: the taskbar
// button's progress and flashing, the tray icon's balloon at a time-up, and the count
// across a sleep of the machine and a change of its clock (the tick and the wall clock
// moved by hand).
#include <windows.h>
#include <shellapi.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "count.h"
#include "folders.h"
#include "interface_strings.h"
#include "late_calls.h"
#include "main_window.h"
#include "platform.h"
#include "resource.h"
#include "settings.h"
#include "startup.h"
#include "taskbar.h"
#include "time_text.h"
#include "timer_reset.h"
#include "tray.h"
#include "window_test_support.h"

namespace {

// The taskbar button's calls, as "value 150000/300000" and "state 8".
std::vector<std::string> TaskbarCalls;

// A stand-in for the shell's ITaskbarList3 that records the progress calls.
class RecordingTaskbar : public ITaskbarList3 {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = this;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE HrInit() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE AddTab(HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DeleteTab(HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ActivateTab(HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetActiveAlt(HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE MarkFullscreenWindow(HWND, WINBOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetProgressValue(HWND, ULONGLONG done, ULONGLONG total) override {
    TaskbarCalls.push_back("value " + std::to_string(done) + "/" + std::to_string(total));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetProgressState(HWND, TBPFLAG state) override {
    TaskbarCalls.push_back("state " + std::to_string(state));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RegisterTab(HWND, HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE UnregisterTab(HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetTabOrder(HWND, HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetTabActive(HWND, HWND, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ThumbBarAddButtons(HWND, UINT, LPTHUMBBUTTON) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ThumbBarUpdateButtons(HWND, UINT, LPTHUMBBUTTON) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ThumbBarSetImageList(HWND, HIMAGELIST) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetOverlayIcon(HWND, HICON, LPCWSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetThumbnailTooltip(HWND, LPCWSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetThumbnailClip(HWND, RECT*) override { return S_OK; }
};
RecordingTaskbar Taskbar;

std::vector<DWORD> Flashes;  // the flags of each FlashWindowEx
BOOL WINAPI RecordFlash(PFLASHWINFO info) {
  Flashes.push_back(info->dwFlags);
  return TRUE;
}

struct IconCall {
  DWORD operation;
  NOTIFYICONDATAW record;
};
std::vector<IconCall> IconCalls;
BOOL RecordIcon(DWORD operation, NOTIFYICONDATAW* record) {
  IconCalls.push_back({operation, *record});
  return TRUE;
}

std::string State(TBPFLAG state) { return "state " + std::to_string(state); }

class TimeUpNotice : public MainWindowFixture {
 protected:
  void SetUp() override {
    gTaskbar.List = &Taskbar;
    gTaskbar.Flash = RecordFlash;
    gTray.NotifyIcon = RecordIcon;
    MainWindowFixture::SetUp();
    TestUtc = TestUtcStart;
    gSettings.ShowTimeUpWindow = 0;  // the time-up window is another test's
    SendMessageA(window, gTaskbar.ButtonCreated, 0, 0);
    TaskbarCalls.clear();
    Flashes.clear();
    IconCalls.clear();
  }

  void TearDown() override {
    MainWindowFixture::TearDown();
    gTaskbar.List = nullptr;
    gTaskbar.Flash = FlashWindowEx;
    gTray.NotifyIcon = CallShellNotifyIcon;
  }

  // A count down of ms, started through the Start button's command.
  void StartDown(uint32_t ms) {
    gSettings.CountDirection = CountDown;
    gSettings.TimeSelector = ms;
    SetTime();
    RunCommand(window, Command::StartStop);
  }
  void Minimise() {
    SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Pump();
  }
  // Lets ms pass on the tick and the wall clock; the count thread finds a time-up by
  // itself and the main thread is told of it (the recorded flash).
  bool PassUntilTold(uint32_t ms) {
    TestTick += ms;
    TestUtc += ms;
    return PumpUntil([] { return !Flashes.empty(); }, 5000, [](MSG& m) { HandleLoopMessage(gWindow.Main, m); });
  }
  // The operations of the recorded tray calls, and the last balloon.
  std::vector<DWORD> Operations() {
    std::vector<DWORD> operations;
    for (const IconCall& call : IconCalls) operations.push_back(call.operation);
    return operations;
  }
  const NOTIFYICONDATAW* Balloon() {
    for (auto call = IconCalls.rbegin(); call != IconCalls.rend(); ++call)
      if (call->record.uFlags & NIF_INFO) return &call->record;
    return nullptr;
  }
};

TEST_F(TimeUpNotice, TheTaskbarButtonFollowsACountDownAndShowsNothingCountingUp) {
  StartDown(300000);
  EXPECT_EQ(TaskbarCalls, (std::vector<std::string>{"value 0/300000", State(TBPF_NORMAL)})) << "started";
  EXPECT_TRUE(gTaskbar.Ticking) << "the progress timer runs";
  TestTick += 150000;
  SendMessageA(window, WM_TIMER, ProgressTimer, 0);
  SendMessageA(window, WM_TIMER, ProgressTimer, 0);
  EXPECT_EQ(TaskbarCalls.size(), 4u) << "a second tick with the same progress calls nothing";
  EXPECT_EQ(TaskbarCalls.at(2), "value 150000/300000") << "half the time set has passed";
  TaskbarCalls.clear();
  RunCommand(window, Command::StartStop);
  EXPECT_EQ(TaskbarCalls, (std::vector<std::string>{"value 150000/300000", State(TBPF_PAUSED)})) << "stopped";
  EXPECT_FALSE(gTaskbar.Ticking);
  TaskbarCalls.clear();
  RunCommand(window, Command::Reset);
  EXPECT_EQ(TaskbarCalls, (std::vector<std::string>{State(TBPF_NOPROGRESS)})) << "reset";
  TaskbarCalls.clear();
  RunCommand(window, Command::Reverse);
  RunCommand(window, Command::StartStop);
  TestTick += 5000;
  SendMessageA(window, WM_TIMER, ProgressTimer, 0);
  EXPECT_TRUE(TaskbarCalls.empty()) << "counting up shows no progress";
  EXPECT_TRUE(Flashes.empty() && IconCalls.empty()) << "no time-up, nothing told";
}

TEST_F(TimeUpNotice, NoButtonOrNoInterfaceMeansNoTaskbarCalls) {
  for (bool missing : {false, true}) {
    ResetTimerState();
    gTaskbar.ButtonMade = missing;  // the button exists, but the interface does not
    gTaskbar.Missing = missing;
    if (missing) gTaskbar.List = nullptr;
    gSettings.ShowTimeUpWindow = 0;
    TaskbarCalls.clear();
    StartDown(300000);
    RunCommand(window, Command::StartStop);
    EXPECT_TRUE(TaskbarCalls.empty()) << (missing ? "no interface" : "no button yet");
    EXPECT_FALSE(gTaskbar.Ticking) << "and no progress timer";
    RunCommand(window, Command::Reset);
  }
}

// A time-up that waits for its answer while the window is minimised: the button flashes
// in the error state and the balloon tells it, from an icon added for it; the answer
// stops the flashing, clears the button and takes the icon away.
TEST_F(TimeUpNotice, AWaitingTimeUpOutOfSightFlashesInErrorAndHasABalloonUntilAnswered) {
  StartDown(10000);
  Minimise();
  TaskbarCalls.clear();
  ASSERT_TRUE(PassUntilTold(10001)) << "the time-up was not told";
  EXPECT_EQ(gCount.TimeUpPending, 1u);
  EXPECT_EQ(Flashes, (std::vector<DWORD>{FLASHW_TRAY | FLASHW_TIMER})) << "flashing until answered";
  EXPECT_EQ(TaskbarCalls, (std::vector<std::string>{"value 1/1", State(TBPF_ERROR)}));
  ASSERT_EQ(Operations(), (std::vector<DWORD>{NIM_ADD})) << "an icon added for the balloon";
  const NOTIFYICONDATAW* balloon = Balloon();
  ASSERT_NE(balloon, nullptr);
  EXPECT_EQ(balloon->uFlags, static_cast<UINT>(NIF_INFO | NIF_MESSAGE | NIF_ICON | NIF_TIP));
  EXPECT_EQ(balloon->hWnd, window);
  EXPECT_STREQ(balloon->szInfo, L"Quib Finished");
  EXPECT_STREQ(balloon->szInfoTitle, L"Quib");
  EXPECT_EQ(balloon->dwInfoFlags, static_cast<DWORD>(NIIF_INFO | NIIF_NOSOUND)) << "the beep sounds already";

  Flashes.clear();
  TaskbarCalls.clear();
  IconCalls.clear();
  RunCommand(window, Command::Reset);
  EXPECT_TRUE(Flashes.empty() && IconCalls.empty()) << "not answered yet";
  RunCommand(window, Command::StartStop);  // the answer
  EXPECT_EQ(gCount.TimeUpPending, 0u);
  EXPECT_EQ(Flashes, (std::vector<DWORD>{FLASHW_STOP}));
  EXPECT_EQ(TaskbarCalls, (std::vector<std::string>{State(TBPF_NOPROGRESS)}));
  EXPECT_EQ(Operations(), (std::vector<DWORD>{NIM_DELETE})) << "the icon added for it goes";
}

TEST_F(TimeUpNotice, AWindowInFrontHasNoBalloonButItsButtonStillFlashes) {
  SetForegroundWindow(window);
  Pump();
  if (!WindowInFront(window)) GTEST_SKIP() << "this desktop does not bring the window to the front";
  StartDown(10000);
  ASSERT_TRUE(PassUntilTold(10001));
  EXPECT_EQ(Flashes.size(), 1u);
  EXPECT_TRUE(IconCalls.empty()) << "the window is in front: no balloon";
}

// A time-up the count goes on from awaits no answer: the button flashes until the window
// comes to the front, without the error state; the balloon's icon stays through the
// commands and goes when the window is activated.
TEST_F(TimeUpNotice, ATimeUpThatGoesOnFlashesUntilSeenAndItsIconGoesWhenTheWindowComesToTheFront) {
  gSettings.ThenAction = ThenRepeat;
  StartDown(10000);
  Minimise();
  TaskbarCalls.clear();
  ASSERT_TRUE(PassUntilTold(10001));
  EXPECT_EQ(gCount.Running, 1u) << "the count went on";
  EXPECT_EQ(Flashes, (std::vector<DWORD>{FLASHW_TRAY | FLASHW_TIMERNOFG}));
  for (const std::string& call : TaskbarCalls) EXPECT_NE(call, State(TBPF_ERROR));
  EXPECT_EQ(Operations(), (std::vector<DWORD>{NIM_ADD}));
  IconCalls.clear();
  RunCommand(window, Command::StartStop);
  EXPECT_TRUE(IconCalls.empty()) << "a command is no answer to look for";
  SendMessageA(window, WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(Operations(), (std::vector<DWORD>{NIM_DELETE})) << "seen";
}

// In the tray the icon is there: the balloon goes on it, and it stays after the answer.
TEST_F(TimeUpNotice, InTheTrayTheBalloonGoesOnTheIconThatIsThere) {
  gSettings.MinimiseToTray = 1;
  StartDown(10000);
  Minimise();
  ASSERT_EQ(gWindow.State, static_cast<uint32_t>(WindowInTray));
  IconCalls.clear();
  ASSERT_TRUE(PassUntilTold(10001));
  ASSERT_EQ(Operations(), (std::vector<DWORD>{NIM_MODIFY}));
  EXPECT_EQ(IconCalls[0].record.uFlags, static_cast<UINT>(NIF_INFO)) << "only the balloon changes";
  IconCalls.clear();
  RunCommand(window, Command::StartStop);
  for (DWORD operation : Operations()) EXPECT_NE(operation, static_cast<DWORD>(NIM_DELETE)) << "still in the tray";
}

// A click on the balloon brings the timer to the front, from the task bar or the tray.
TEST_F(TimeUpNotice, AClickOnTheBalloonBringsTheTimerBack) {
  for (uint32_t inTray : {0u, 1u}) {
    gSettings.MinimiseToTray = inTray;
    Minimise();
    ASSERT_TRUE(IsIconic(window) || !IsWindowVisible(window));
    SendMessageA(window, TrayNotify, TrayIconId, NIN_BALLOONUSERCLICK);
    Pump();
    EXPECT_TRUE(IsWindowVisible(window)) << "in tray " << inTray;
    EXPECT_FALSE(IsIconic(window)) << "in tray " << inTray;
    EXPECT_EQ(gWindow.State, static_cast<uint32_t>(WindowNormal));
  }
}

// The balloon has no sound of its own while Mute is on or the alarm action sounds.
TEST_F(TimeUpNotice, TheBalloonIsQuietWhileMutedOrWhileTheAlarmSounds) {
  const struct {
    uint32_t mute;
    uint32_t action;
    DWORD flags;
  } cases[] = {
      {0, AlarmNoAction, NIIF_INFO},
      {1, AlarmNoAction, NIIF_INFO | NIIF_NOSOUND},
      {0, AlarmPlaySound, NIIF_INFO | NIIF_NOSOUND},
      {0, AlarmRunFile, NIIF_INFO},
  };
  for (const auto& c : cases) {
    gSettings.Mute = c.mute;
    gSettings.AlarmAction = c.action;
    IconCalls.clear();
    ShowTimeUpBalloon(window, true);
    ASSERT_NE(Balloon(), nullptr);
    EXPECT_EQ(Balloon()->dwInfoFlags, c.flags) << "mute " << c.mute << ", action " << c.action;
  }
}

// The machine sleeps through the end of a count down and the tick does not count the
// sleep: at the resume the count is brought to the wall clock, and its time-up comes at
// once, saying when it was due.
TEST_F(TimeUpNotice, ASleepAcrossTheEndHasItsTimeUpAtTheResumeSayingWhenItWasDue) {
  gSettings.AlarmAction = AlarmNoAction;
  StartDown(300000);
  Minimise();
  TestTick += 60000;
  TestUtc += 60000;
  SendMessageA(window, WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
  TestUtc += 10 * 60000;
  SendMessageA(window, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
  ASSERT_TRUE(PumpUntil([] { return !Flashes.empty(); }, 5000, [](MSG& m) { HandleLoopMessage(gWindow.Main, m); }))
      << "no time-up at the resume";
  ASSERT_NE(Balloon(), nullptr);
  std::wstring due = L"Quib Finished (due ";
  for (char c : TestClock(TestUtcStart + 300000)) due += static_cast<wchar_t>(c);
  EXPECT_EQ(std::wstring(Balloon()->szInfo), due + L")");
}

// A sleep that ends before the end leaves the time that is left; the clock set back an
// hour, or set forward with the system saying so, changes nothing at the next resume.
TEST_F(TimeUpNotice, AShortSleepLeavesTheTimeLeftAndAClockSetBackOrForwardChangesNothing) {
  StartDown(300000);
  SendMessageA(window, WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
  TestUtc += 2 * 60000;
  SendMessageA(window, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
  EXPECT_EQ(ElapsedTime(), 120000u) << "two minutes of sleep passed for the count";

  TestUtc -= 60 * 60000;  // set back, unannounced
  SendMessageA(window, WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
  SendMessageA(window, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
  EXPECT_EQ(ElapsedTime(), 120000u) << "set back";
  TestUtc += 3 * 60 * 60000;  // set forward, announced
  SendMessageA(window, WM_TIMECHANGE, 0, 0);
  SendMessageA(window, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
  EXPECT_EQ(ElapsedTime(), 120000u) << "set forward";
  EXPECT_TRUE(Flashes.empty()) << "no time-up";
}

}  // namespace
