// The real Quib.exe as a screen reader meets it, from another process: the display's
// accessible name, value and role, the buttons' names, the announced changes of a count
// and the time-up window.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "display_reader.h"
#include "question_box_ids.h"
#include "quib_run.h"
#include "resource.h"
#include "settings.h"
#include "win32_support.h"

namespace {

TEST(ScreenReader, TheDisplayHasANameAndTheTimeInWordsAndTheButtonsTheirNames) {
  QuibRun run("reader");
  HWND main = run.StartPastWelcome("/m=4 /s=55 b");
  ASSERT_NE(main, nullptr);
  DWORD process = run.process.dwProcessId;
  EXPECT_FALSE(ProcessHasModule(process, "oleacc.dll")) << "loaded only when a reader asks";

  AccessibleReading display = ReadAccessible(main);
  ASSERT_TRUE(display.found);
  EXPECT_EQ(display.name, "Time left");
  EXPECT_EQ(display.value, "4 Minutes 55 Seconds");
  EXPECT_EQ(display.role, ROLE_SYSTEM_CLOCK);
  EXPECT_TRUE(ProcessHasModule(process, "oleacc.dll"));

  const struct {
    int id;
    const char* name;
  } buttons[] = {{Command::StartStop, "Start"}, {Command::Reset, "Reset"},  {Command::Reverse, "Up"},
                 {Command::Options, "Options"},  {Command::Help, "Help"},    {Command::About, "About"}};
  for (const auto& button : buttons) EXPECT_EQ(ReadAccessible(GetDlgItem(main, button.id)).name, button.name);

  // The name follows the direction.
  PostMessageA(main, WM_COMMAND, Command::Reverse, 0);
  ASSERT_TRUE(PumpUntil([&] { return ButtonText(main, Command::Reverse) == "Down"; }, 5000));
  display = ReadAccessible(main);
  EXPECT_EQ(display.name, "Time passed");
  EXPECT_EQ(display.value, "4 Minutes 55 Seconds") << "reversing keeps the shown time";
  ASSERT_TRUE(run.CloseAndWait(main));

  // With the header shown the value ends with it.
  std::string settings = ReadFile(run.folder + "dQuib.dat");
  ASSERT_EQ(settings.size(), 3008u);
  settings[8 + offsetof(SettingsBlock, ShowHeader)] = 1;
  std::ofstream((run.folder + "dQuib.dat").c_str(), std::ios::binary) << settings;
  ASSERT_TRUE(run.Start("/m=4 /s=55 b"));
  main = run.Main();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(ReadAccessible(main).value, "4 Minutes 55 Seconds") << "a display too low for the header has none";
  SetWindowPos(main, nullptr, 0, 0, 480, 320, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(PumpUntil([&] { return ReadAccessible(main).value == "4 Minutes 55 Seconds, Quib 2.0 Released"; },
                        5000))
      << ReadAccessible(main).value;
  EXPECT_TRUE(run.CloseAndWait(main));
}

// What a listening process hears: the value-change events of one Quib process.
struct Announcement {
  std::string value;
  DWORD time;
};
DWORD ListenedProcess = 0;
std::vector<Announcement> Heard;

void CALLBACK OnValueChange(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD time) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  // The listener filters by process itself: WINEVENT_SKIPOWNPROCESS with a process id
  // drops every event under Wine.
  if (event != EVENT_OBJECT_VALUECHANGE || process != ListenedProcess || object != OBJID_CLIENT) return;
  IAccessible* accessible = nullptr;
  VARIANT id;
  VariantInit(&id);
  std::string value;
  if (SUCCEEDED(AccessibleObjectFromEvent(window, object, child, &accessible, &id)) && accessible) {
    BSTR text = nullptr;
    if (SUCCEEDED(accessible->get_accValue(id, &text)) && text) {
      char narrow[1024] = "";
      WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
      value = narrow;
      SysFreeString(text);
    }
    accessible->Release();
  }
  Heard.push_back({value, time});
}

TEST(ScreenReader, ACountIsAnnouncedPolitelyAndItsTimeUpWindowIsADialog) {
  // The callback reads the value through COM.
  (void)CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, OnValueChange,
                                       0, 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  Heard.clear();
  QuibRun run("announced");
  ASSERT_TRUE(run.Start("/s=12 b g"));
  ListenedProcess = run.process.dwProcessId;
  HWND welcome = run.QuestionBox();
  ASSERT_NE(welcome, nullptr);
  QuibRun::Press(welcome, IDOK);
  HWND main = run.Main();
  ASSERT_NE(main, nullptr);

  // Twelve seconds and the time-up.
  bool timeUpHeard = PumpUntil([] { return !Heard.empty() && Heard.back().value.rfind("Quib Finished", 0) == 0; },
                               40000);
  UnhookWinEvent(hook);
  std::string heard;
  for (size_t i = 0; i < Heard.size(); ++i)
    heard += "\n  " + Heard[i].value + " at +" + std::to_string(Heard[i].time - Heard[0].time) + " ms";
  ASSERT_TRUE(timeUpHeard) << "heard:" << heard;
  EXPECT_EQ(Heard.size(), 7u) << "10, 5, 4, 3, 2 and 1 seconds and the time-up; heard:" << heard;
  EXPECT_EQ(Heard.back().value, "Quib Finished");
  long before = 11;
  for (size_t i = 0; i + 1 < Heard.size(); ++i) {
    long seconds = SpokenSeconds(Heard[i].value);
    EXPECT_GE(seconds, 0) << Heard[i].value;
    EXPECT_LE(seconds, before) << "the time left only goes down; heard:" << heard;
    before = seconds;
  }
  // The event times are stamped by the program as it announces, a little after the tick
  // its announcer holds to a second apart: one pass of slack.
  for (size_t i = 1; i < Heard.size(); ++i)
    EXPECT_GE(Heard[i].time - Heard[i - 1].time, 1000u - 50u) << "never more than once a second; heard:" << heard;

  // The time-up window is a standard dialog of the program, modal over its main window:
  // Windows announces such a window as a dialog.
  HWND box = run.QuestionBox();
  ASSERT_NE(box, nullptr);
  char className[32] = "";
  GetClassNameA(box, className, sizeof className);
  EXPECT_STREQ(className, "#32770");
  EXPECT_EQ(GetWindow(box, GW_OWNER), main);
  EXPECT_NE(GetWindowLongA(box, GWL_STYLE) & WS_CAPTION, 0);
  EXPECT_TRUE(PumpUntil([&] { return IsWindowEnabled(main) == FALSE; }, 5000)) << "modal once shown";
  EXPECT_EQ(Text(GetDlgItem(box, QUESTION_BOX_MESSAGE)), "Quib Finished");
  EXPECT_EQ(ReadAccessible(GetDlgItem(box, IDOK)).name, "OK");
  QuibRun::Press(box, IDOK);
  EXPECT_TRUE(PumpUntil([&] { return IsWindowEnabled(main) != FALSE; }, 5000));
  EXPECT_TRUE(run.CloseAndWait(main));
}

}  // namespace
