// The settings file of the real Quib.exe shared with other programs: held by another
// program at start-up it is no first run and is left as it was; timers starting and
// closing together all read it and never leave it torn.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "quib_run.h"
#include "settings.h"

namespace {

constexpr uint32_t MarkedPreset = 60000;

// A first run's settings file with PresetOne, which the program never changes by itself,
// set apart from its default; returns the file's bytes.
std::string MarkedSettings(QuibRun& run) {
  HWND main = run.StartPastWelcome("");
  EXPECT_NE(main, nullptr);
  EXPECT_TRUE(run.CloseAndWait(main));
  std::string bytes = ReadFile(run.folder + "dQuib.dat");
  EXPECT_EQ(bytes.size(), SettingsFileSize);
  if (bytes.size() != SettingsFileSize) return bytes;
  bytes.replace(8 + offsetof(SettingsBlock, PresetOne), 4, reinterpret_cast<const char*>(&MarkedPreset), 4);
  std::ofstream((run.folder + "dQuib.dat").c_str(), std::ios::binary) << bytes;
  return bytes;
}

TEST(SettingsFile, HeldByAnotherProgramAtStartItIsNoFirstRunAndIsLeftAsItWas) {
  QuibRun run("settings-held");
  std::string before = MarkedSettings(run);
  ASSERT_EQ(before.size(), SettingsFileSize);
  // A scanner or a backup holds the file, sharing nothing, while the timer starts.
  HANDLE held = CreateFileA((run.folder + "dQuib.dat").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(run.Start());
  // The first window it shows: the main window, not a first run's welcome.
  HWND shown = run.WaitForWindow(nullptr, nullptr);
  ASSERT_NE(shown, nullptr);
  char className[32] = "";
  GetClassNameA(shown, className, sizeof className);
  EXPECT_STREQ(className, "QuibTime") << "no welcome";
  if (run.OpenDialogs() != 0) QuibRun::Press(run.QuestionBox(), IDOK);
  HWND main = run.Main();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(WaitForInputIdle(run.process.hProcess, 5000), 0u);
  EXPECT_EQ(run.OpenDialogs(), 0) << "no welcome";
  CloseHandle(held);
  ASSERT_TRUE(run.CloseAndWait(main));
  EXPECT_TRUE(ReadFile(run.folder + "dQuib.dat") == before) << "the close saved no defaults over it";
  EXPECT_FALSE(Exists(run.folder + "dQuib.tmp"));

  // Free again, the next run reads it and saves what it read.
  ASSERT_TRUE(run.Start());
  main = run.Main();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(run.CloseAndWait(main));
  EXPECT_EQ(run.SavedSettings()->PresetOne, MarkedPreset);
}

TEST(SettingsFile, TimersStartingAndClosingTogetherAllReadItAndLeaveItWhole) {
  constexpr int Timers = 3;
  QuibRun first("settings-together");
  ASSERT_EQ(MarkedSettings(first).size(), SettingsFileSize);
  for (int round = 0; round < 3; ++round) {
    QuibRun runs[Timers] = {QuibRun("settings-together"), QuibRun("settings-together"), QuibRun("settings-together")};
    for (QuibRun& run : runs) ASSERT_TRUE(run.Start());
    HWND mains[Timers];
    for (int i = 0; i < Timers; ++i) {
      mains[i] = runs[i].Main();
      ASSERT_NE(mains[i], nullptr) << "round " << round << ", timer " << i << ": no welcome, the file was read";
      EXPECT_EQ(WaitForInputIdle(runs[i].process.hProcess, 5000), 0u);
      EXPECT_EQ(runs[i].OpenDialogs(), 0) << "round " << round << ", timer " << i;
    }
    // Each saves at its close, all at once.
    for (HWND main : mains) PostMessageA(main, WM_CLOSE, 0, 0);
    for (QuibRun& run : runs) EXPECT_EQ(WaitForSingleObject(run.process.hProcess, 8000), WAIT_OBJECT_0);
    std::string bytes = ReadFile(first.folder + "dQuib.dat");
    ASSERT_EQ(bytes.size(), SettingsFileSize) << "round " << round;
    EXPECT_EQ(bytes.substr(0, 8), "QUIB1210") << "round " << round;
    EXPECT_EQ(first.SavedSettings()->PresetOne, MarkedPreset) << "round " << round << ": each saved what it read";
    EXPECT_FALSE(Exists(first.folder + "dQuib.tmp")) << "round " << round;
  }
}

}  // namespace
