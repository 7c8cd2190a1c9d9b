// The timer under a Windows user whose name the ANSI code page cannot hold ("Иван
// Петров", "王小明", in prefixes of code page 1252): installed with "DefSet.txt", it keeps
// its files in that user's own folder, reads them back after a restart, and opens files
// whose names are in any script. Run in such prefixes and in the plain one.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "quib_run.h"
#include "resource.h"
#include "settings.h"
#include "settings_texts.h"

namespace {

std::wstring ToWide(const std::string& utf8) {
  std::wstring wide(utf8.size() + 1, L'\0');
  wide.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), int(wide.size())) - 1);
  return wide;
}

std::string ToUtf8(const std::wstring& wide) {
  std::string utf8(wide.size() * 4 + 1, '\0');
  utf8.resize(WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, utf8.data(), int(utf8.size()), nullptr, nullptr) - 1);
  return utf8;
}

// The bytes of the file at the UTF-8 path ("" when it cannot be read).
std::string ReadWide(const std::string& path) {
  HANDLE file = CreateFileW(ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "";
  std::string bytes(1 << 16, '\0');
  DWORD got = 0;
  ReadFile(file, bytes.data(), DWORD(bytes.size()), &got, nullptr);
  CloseHandle(file);
  bytes.resize(got);
  return bytes;
}

// The user's application-data folder, as UTF-8.
std::string UsersAppData() {
  wchar_t folder[MAX_PATH] = L"";
  SHGetSpecialFolderPathW(nullptr, folder, CSIDL_APPDATA, TRUE);
  return ToUtf8(folder);
}

// The timer's files in the user's data folder go, so that the next test finds none.
void ClearUsersFiles(const std::string& data) {
  for (const char* name : {"dQuib.dat", "dQuibTimes.dat", "Strings.txt"}) DeleteFileW(ToWide(data + name).c_str());
}

TEST(UserNames, TheTimerKeepsItsFilesCountAndSettingsInTheUsersFolder) {
  std::string data = UsersAppData() + "\\Vostrane\\Quib\\";
  std::printf("the user's data folder: %s\n", data.c_str());
  ClearUsersFiles(data);
  QuibRun run("profile");
  std::ofstream((run.folder + "DefSet.txt").c_str()) << "per user\r\n";
  HWND main = run.StartPastWelcome("/m=7 b");
  ASSERT_NE(main, nullptr) << "the welcome, then the main window";
  ASSERT_TRUE(run.CloseAndWait(main));
  std::string saved = ReadWide(data + "dQuib.dat");
  ASSERT_GE(saved.size(), SettingsFileSize) << data << "dQuib.dat";
  SettingsBlock block;
  std::memcpy(static_cast<void*>(&block), saved.data() + 8, sizeof block);
  EXPECT_EQ(block.LastSetTime, 420000u);
  EXPECT_EQ(block.CountDirection, uint32_t(CountDown));
  EXPECT_FALSE(ReadWide(data + "Strings.txt").empty()) << "the strings file beside it";

  // Again: no welcome, the settings as saved; a running count outlives a kill.
  ASSERT_TRUE(run.Start());
  main = run.Main();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(run.QuestionBox(300), nullptr) << "no welcome a second time";
  EXPECT_EQ(ButtonText(main, Command::Reverse), "Up") << "counting down, as saved";
  std::string keptBefore = ReadWide(data + "dQuibTimes.dat");
  PostMessageA(main, WM_COMMAND, Command::StartStop, 0);
  for (int waited = 0; waited < 5000 && ButtonText(main, Command::StartStop) != "Stop"; waited += 50) Sleep(50);
  ASSERT_EQ(ButtonText(main, Command::StartStop), "Stop");
  // The start is kept off the window's thread, soon after the press.
  for (int waited = 0; waited < 5000 && ReadWide(data + "dQuibTimes.dat") == keptBefore; waited += 50) Sleep(50);
  ASSERT_TRUE(run.Kill());
  EXPECT_FALSE(ReadWide(data + "dQuibTimes.dat").empty()) << "the kept count";
  ASSERT_TRUE(run.Start());
  main = run.Main();
  ASSERT_NE(main, nullptr);
  for (int waited = 0; waited < 5000 && ButtonText(main, Command::StartStop) != "Stop"; waited += 50) Sleep(50);
  EXPECT_EQ(ButtonText(main, Command::StartStop), "Stop") << "the count runs on after the restart";
  ASSERT_TRUE(run.CloseAndWait(main));
  ClearUsersFiles(data);
}

// A file to open named in other scripts: chosen on the Actions page, saved, read back at
// the next start and opened at the time-up (the shell's stand-in logs what it was given).
TEST(UserNames, AFileToOpenNamedInAnyScriptIsSavedReadBackAndOpened) {
  RegisterPageHandler();
  DeleteFileA(OpenedLog);
  const std::string page = "C:\\e2e\\Страница 頁.htm";
  HANDLE file = CreateFileW(ToWide(page).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);

  QuibRun run("opens");
  HWND main = run.StartPastWelcome("");
  ASSERT_NE(main, nullptr);
  PostMessageA(main, WM_COMMAND, Command::Options, 0);
  HWND sheet = run.WaitForWindow("#32770", "Quib 1.22");
  ASSERT_NE(sheet, nullptr) << "the options";
  auto actions = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  ASSERT_NE(actions, nullptr);
  HWND list = GetDlgItem(actions, IDC_OPT_ACTION_LIST);
  SendMessageA(list, CB_SETCURSEL, AlarmRunFile, 0);
  SendMessageA(actions, WM_COMMAND, MAKEWPARAM(IDC_OPT_ACTION_LIST, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  SendMessageW(GetDlgItem(actions, IDC_OPT_ALARM_PATH), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(ToWide(page).c_str()));
  SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
  for (int waited = 0; waited < 5000 && IsWindow(sheet); waited += 50) Sleep(50);
  ASSERT_TRUE(run.CloseAndWait(main));

  main = nullptr;
  ASSERT_TRUE(run.Start("/s=3 b g"));
  ASSERT_NE(run.Main(), nullptr);
  for (int waited = 0; waited < 10000 && ReadFile(OpenedLog).empty(); waited += 100) Sleep(100);
  EXPECT_EQ(ReadFile(OpenedLog), "\"" + page + "\"\n") << "the page opened at the time-up, its name whole";
  if (HWND box = run.QuestionBox()) QuibRun::Press(box, IDOK);
  ASSERT_TRUE(run.CloseAndWait(run.Main()));
  ClearUsersFiles(UsersAppData() + "\\Vostrane\\Quib\\");
}

}  // namespace
