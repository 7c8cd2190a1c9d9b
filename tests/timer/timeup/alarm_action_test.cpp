// The alarm actions on small files the tests write: wave and MIDI sounds, Run File on a
// helper program, and the exit actions with only the exit call itself replaced.
#include <gtest/gtest.h>

#include "alarm.h"
#include "count.h"
#include "resource.h"
#include "settings.h"
#include "timeup_fixture.h"

#include <vfw.h>
#include <cstring>

namespace {

// Stopping the sound in TearDown also covers a test that left early on a failed assertion, so its
// sound window does not reach the next test.
class AlarmAction : public ::testing::Test {
 protected:
  void SetUp() override { ResetTestTimer(); }
  void TearDown() override { StopAlarmSound(); }
};

// Keeps the test program's folder with its last backslash and adds the helper's name: in
// C:\out\tests.exe that backslash is at index 6, so the first 7 characters, C:\out\, are kept.
std::string HelperPath() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string self(path, length);
  return self.substr(0, self.find_last_of('\\') + 1) + "timeup_marker_helper.exe";
}

bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Walks the main window's direct children and counts those of the media-player class. It does not
// rely on gAlarm.SoundWindow, so a window the alarm code lost track of would still be counted.
int SoundChildren() {
  int count = 0;
  for (HWND child = GetWindow(gWindow.Main, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char className[32] = "";
    GetClassNameA(child, className, sizeof className);
    count += std::strcmp(className, MCIWND_WINDOW_CLASS) == 0;
  }
  return count;
}

TEST_F(AlarmAction, WaveFilesPlayWithoutAWindowOtherSoundsInAHiddenOne) {
  const std::string folder = ScratchFolder();
  CreateDirectoryA((folder + "Sounds.old").c_str(), nullptr);
  ASSERT_TRUE(WriteWaveFile(folder + "tone.wav"));
  ASSERT_TRUE(WriteWaveFile(folder + "Bell.WAV"));
  ASSERT_TRUE(WriteMidiFile(folder + "tune.mid"));
  ASSERT_TRUE(WriteMidiFile(folder + "Sounds.old\\bell"));
  struct Case {
    std::string path;
    bool window;
  };
  // The name alone decides: song.mp3 and noextension are never written, yet a window is expected
  // for them. Bell.WAV checks that case does not matter, and Sounds.old\bell has its only dot in
  // the folder part.
  const Case cases[] = {
      {folder + "tone.wav", false},       {folder + "Bell.WAV", false},
      {folder + "tune.mid", true},        {folder + "Sounds.old\\bell", true},
      {folder + "song.mp3", true},        {folder + "noextension", true},
  };
  for (uint32_t action : {AlarmPlaySound, AlarmRandomSound}) {
    gSettings.AlarmAction = action;
    for (const Case& c : cases) {
      // Closes the previous case's window, so that SoundChildren counts only what this case
      // opened.
      StopAlarmSound();
      RunAlarmAction(gWindow.Main, c.path.c_str());
      HWND sound = gAlarm.SoundWindow;
      EXPECT_EQ(sound != nullptr, c.window) << c.path;
      EXPECT_EQ(SoundChildren(), c.window ? 1 : 0) << c.path;
      // Wave files end here, having no window whose parent and style could be checked.
      if (!sound) continue;
      EXPECT_EQ(GetParent(sound), gWindow.Main) << c.path;
      LONG style = GetWindowLongA(sound, GWL_STYLE);
      EXPECT_NE(style & WS_CHILD, 0) << c.path;
      EXPECT_EQ(style & WS_VISIBLE, 0) << "never seen: " << c.path;
    }
  }
}

TEST_F(AlarmAction, ASecondSoundReplacesTheFirstWindowAndStopClosesIt) {
  gSettings.AlarmAction = AlarmPlaySound;
  const std::string tune = ScratchFolder() + "tune.mid";
  ASSERT_TRUE(WriteMidiFile(tune));
  RunAlarmAction(gWindow.Main, tune.c_str());
  HWND first = gAlarm.SoundWindow;
  ASSERT_NE(first, nullptr);
  RunAlarmAction(gWindow.Main, tune.c_str());
  HWND second = gAlarm.SoundWindow;
  EXPECT_NE(second, first);
  EXPECT_FALSE(IsWindow(first)) << "the first window was closed before the next was made";
  EXPECT_EQ(SoundChildren(), 1);
  StopAlarmSound();
  EXPECT_EQ(gAlarm.SoundWindow.load(), nullptr);
  EXPECT_EQ(gAlarm.SoundEndPosition.load(), 0);
  EXPECT_FALSE(IsWindow(second));
  StopAlarmSound();  // nothing left to close
  EXPECT_EQ(SoundChildren(), 0);
}

// Needs a sound device: without one the media-player window reports an end of 0, or an
// end and a position that never moves.
TEST_F(AlarmAction, AMidiSoundIsClosedAtItsEnd) {
  gSettings.AlarmAction = AlarmPlaySound;
  const std::string tune = ScratchFolder() + "tune.mid";
  ASSERT_TRUE(WriteMidiFile(tune));
  StartCountOf(600000);  // the thread checks the sound on the passes of a count or an alarm
  RunAlarmAction(gWindow.Main, tune.c_str());
  ASSERT_NE(gAlarm.SoundWindow.load(), nullptr);
  if (gAlarm.SoundEndPosition <= 0)
    GTEST_SKIP() << "no MIDI device: the media-player window reports an end of "
                 << gAlarm.SoundEndPosition.load();
  // Gives the player time to move off position 0, which the next check takes as the sign of a
  // working output. If the sound has already ended by then, its window is gone, the skip is passed
  // over and the wait below succeeds at once.
  PumpFor(200);
  HWND sound = gAlarm.SoundWindow;
  if (sound && SendMessageA(sound, MCIWNDM_GETPOSITION, 0, 0) == 0)
    GTEST_SKIP() << "no MIDI output: the sound of " << gAlarm.SoundEndPosition.load()
                 << " ms stays at position 0";
  EXPECT_TRUE(WaitUntil([] { return gAlarm.SoundWindow.load() == nullptr; }, 5000))
      << "the count thread terminates a sound at its end";
  EXPECT_GE(CommandCount(Command::TerminateSound), 1);
}

TEST_F(AlarmAction, RunFileOpensTheFileThroughTheShell) {
  const std::string helper = HelperPath();
  ASSERT_TRUE(FileExists(helper)) << helper;
  // A marker left by an earlier run would satisfy the wait before the helper had even started.
  DeleteFileA((helper + ".ran").c_str());
  gSettings.AlarmAction = AlarmRunFile;
  RunAlarmAction(gWindow.Main, helper.c_str());
  EXPECT_TRUE(WaitUntil([&] { return FileExists(helper + ".ran"); }, 10000))
      << "the helper left its marker";
  EXPECT_EQ(gAlarm.SoundWindow.load(), nullptr);
}

// The count thread hands the file over with each request; the main thread runs the file
// handed over last, once, and a request that finds none waiting (one answered already, or
// a WM_COMMAND from another program) runs nothing.
TEST_F(AlarmAction, TheHandedFileRunsOnceAndTheLastHandedWins) {
  const std::string helper = HelperPath();
  ASSERT_TRUE(FileExists(helper)) << helper;
  DeleteFileA((helper + ".ran").c_str());
  gSettings.AlarmAction = AlarmRunFile;
  RunHandedAlarmAction(gWindow.Main);
  EXPECT_EQ(gAlarm.Handed.load(), nullptr) << "nothing handed, nothing run";
  // The first path names no program and the second replaces it before anything runs, so the marker
  // can only come from the last hand-over.
  ASSERT_TRUE(HandAlarmFile("C:\\no such program.exe"));
  ASSERT_TRUE(HandAlarmFile(helper.c_str()));
  RunHandedAlarmAction(gWindow.Main);
  EXPECT_EQ(gAlarm.Handed.load(), nullptr) << "taken";
  EXPECT_TRUE(WaitUntil([&] { return FileExists(helper + ".ran"); }, 10000)) << "the last file handed ran";
  RunHandedAlarmAction(gWindow.Main);  // a second request for the same hand runs nothing
  EXPECT_EQ(gAlarm.Handed.load(), nullptr);
}

// The exit call as the exit actions make it, with what the process had set up by then.
struct ExitRequest {
  int calls = 0;
  UINT flags = 0;
  DWORD reason = 0;
  bool privilegeEnabled = false;
  DWORD shutdownLevel = 0;
};
// Global because RecordExit must have the exit call's own signature, which leaves no room for a
// pointer to the test's data.
ExitRequest Recorded;

// Finds the privilege by its LUID, which is looked up by name because its value is not fixed
// across systems. The answer is false as well when the token cannot be opened or read, or does not
// hold the privilege at all.
bool ShutdownPrivilegeEnabled() {
  HANDLE token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  LUID shutdown;
  LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &shutdown);
  // Aligned because the bytes are read as a TOKEN_PRIVILEGES; a list too long for the buffer makes
  // the query fail, and the result stays false.
  alignas(8) char buffer[4096];
  DWORD size = 0;
  bool enabled = false;
  if (GetTokenInformation(token, TokenPrivileges, buffer, sizeof buffer, &size)) {
    auto* privileges = reinterpret_cast<TOKEN_PRIVILEGES*>(buffer);
    for (DWORD i = 0; i < privileges->PrivilegeCount; ++i) {
      const LUID_AND_ATTRIBUTES& p = privileges->Privileges[i];
      if (p.Luid.LowPart == shutdown.LowPart && p.Luid.HighPart == shutdown.HighPart)
        enabled = (p.Attributes & SE_PRIVILEGE_ENABLED) != 0;
    }
  }
  CloseHandle(token);
  return enabled;
}

void DisableShutdownPrivilege() {
  HANDLE token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) return;
  TOKEN_PRIVILEGES off{};
  off.PrivilegeCount = 1;
  LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &off.Privileges[0].Luid);
  // Attributes of 0 switch the privilege off but leave it in the token, so the exit action can
  // enable it again. Removing it would be final for the process.
  off.Privileges[0].Attributes = 0;
  AdjustTokenPrivileges(token, FALSE, &off, 0, nullptr, nullptr);
  CloseHandle(token);
}

// Takes the place of the real exit call and notes the privilege and shutdown level at the moment
// of the call, since the test needs them to be set before it, not after. Returning FALSE reports
// that no exit was begun, and the test process runs on.
BOOL WINAPI RecordExit(UINT flags, DWORD reason) {
  ++Recorded.calls;
  Recorded.flags = flags;
  Recorded.reason = reason;
  Recorded.privilegeEnabled = ShutdownPrivilegeEnabled();
  DWORD level = 0, shutdownFlags = 0;
  GetProcessShutdownParameters(&level, &shutdownFlags);
  Recorded.shutdownLevel = level;
  return FALSE;
}

TEST_F(AlarmAction, ExitActionsAskForWhatTheirLabelsSay) {
  struct Case {
    uint32_t action;
    UINT request;
  };
  const Case cases[] = {{AlarmShutdown, EWX_POWEROFF}, {AlarmRestart, EWX_REBOOT}};
  ExitWindowsCall real = gAlarm.ShutdownCall;
  // Must be in place before the first RunAlarmAction below, or the test would ask Windows to power
  // off the machine.
  gAlarm.ShutdownCall = RecordExit;
  for (const Case& c : cases) {
    Recorded = {};
    // The restart case would otherwise inherit the privilege that the shutdown case enabled, and
    // would pass without enabling it itself.
    DisableShutdownPrivilege();
    ASSERT_FALSE(ShutdownPrivilegeEnabled());
    gSettings.AlarmAction = c.action;
    RunAlarmAction(gWindow.Main, "");
    EXPECT_EQ(Recorded.calls, 1) << "action " << c.action;
    // Compared for equality, not by a bit test, so that any additional flag fails.
    EXPECT_EQ(Recorded.flags, c.request) << "action " << c.action << ", no EWX_FORCE";
    EXPECT_EQ(Recorded.reason, 0u);
    EXPECT_TRUE(Recorded.privilegeEnabled) << "action " << c.action;
    // Windows ends processes with higher levels first and gives a program 0x280 by default, so at
    // 0x100 this one goes after ordinary programs.
    EXPECT_EQ(Recorded.shutdownLevel, 0x100u) << "action " << c.action;
  }
  // The other actions never ask to exit.
  Recorded = {};
  // The missing file ends in .wav, so even AlarmPlaySound must leave no sound window, as checked
  // below.
  for (uint32_t action : {AlarmNoAction, AlarmDefaultBeep, AlarmPlaySound}) {
    gSettings.AlarmAction = action;
    RunAlarmAction(gWindow.Main, "no such file.wav");
  }
  EXPECT_EQ(Recorded.calls, 0);
  EXPECT_EQ(gAlarm.SoundWindow.load(), nullptr);
  gAlarm.ShutdownCall = real;
}

}  // namespace
