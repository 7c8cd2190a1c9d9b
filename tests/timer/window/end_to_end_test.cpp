// End-to-end runs of the real Quib.exe, each in a scratch folder of its own: the first
// run's files, the welcome, the command line, "DefSet.txt", the keys, Help and a strings
// file that cannot be used, all seen from outside through the program's windows and files.
// Arguments: Quib.exe, the built-in Strings.txt, the shell handler helper (Unix paths).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "question_box_ids.h"
#include "resource.h"
#include "settings.h"
#include "quib_run.h"
#include "win32_support.h"

namespace {

// The order matters: the settings file is checked while the welcome is still open, the strings
// file once the main window is up, and the saved block after the process has ended, because the
// close is what writes it.
TEST(EndToEnd, FirstRunWelcomesWritesStringsAndAtCloseTheSettings) {
  QuibRun run("first");
  ASSERT_TRUE(run.Start());
  HWND box = run.QuestionBox();
  ASSERT_NE(box, nullptr) << "the welcome";
  std::string welcome = Text(GetDlgItem(box, QUESTION_BOX_MESSAGE));
  EXPECT_NE(welcome.find("Thanks for trying Quib."), std::string::npos) << welcome;
  EXPECT_NE(welcome.find("or press 'M'"), std::string::npos) << welcome;
  EXPECT_EQ(Text(GetDlgItem(box, IDOK)), "I'm Ready!");
  EXPECT_EQ(Text(GetDlgItem(box, IDCANCEL)), "Show ReadMe");
  EXPECT_FALSE(Exists(run.folder + "dQuib.dat")) << "nothing saved before the close";
  QuibRun::Press(box, IDOK);
  HWND main = run.Main();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(Text(main), "Quib");
  EXPECT_EQ(ReadFile(run.folder + "Strings.txt"), ReadFile(BuiltInStrings)) << "the built-in copy, unchanged";
  ASSERT_TRUE(run.CloseAndWait(main));

  std::string bytes = ReadFile(run.folder + "dQuib.dat");
  // 8 bytes of signature come first and the settings block follows, so the block takes 3000 of the
  // 3008 bytes. Tests that build or patch this file count their offsets from byte 8.
  ASSERT_EQ(bytes.size(), 3008u);
  EXPECT_EQ(bytes.substr(0, 8), "QUIB1210");
  std::unique_ptr<SettingsBlock> saved = run.SavedSettings();
  struct Field {
    const char* name;
    uint32_t saved;
    uint32_t expected;
  };
  // Times are in milliseconds: 300000 is 5 minutes. The saved value sits beside the expected one,
  // so a single loop can compare them and name the field that differs.
  const Field defaults[] = {
      {"AlarmAction", saved->AlarmAction, 1},         {"FlashDisplay", saved->FlashDisplay, 1},
      {"CountUntil", saved->CountUntil, 1},           {"Resolution", saved->Resolution, 2},
      {"UpdateFrequency", saved->UpdateFrequency, 50}, {"PresetOne", saved->PresetOne, 300000},
      {"PresetThree", saved->PresetThree, 1089785800}, {"LastSetTime", saved->LastSetTime, 300000},
      {"Opacity", saved->Opacity, 65},                {"RepeatInterval", saved->RepeatInterval, 1500},
      {"TextColour", saved->TextColour, 0xFFFFFF},    {"FontWeight", saved->FontWeight, 400},
  };
  for (const Field& field : defaults) EXPECT_EQ(field.saved, field.expected) << field.name;
  EXPECT_STREQ(saved->FontName, "Arial");
  EXPECT_STREQ(saved->TimeUpText, "Quib Finished");
  EXPECT_STREQ(saved->HeaderText, "Quib 2.0 Released");
  // The words follow the Win32 WINDOWPLACEMENT: word 0 is its length, 11 words of 4 bytes = 44,
  // word 2 the show command, and words 7 to 10 the normal rectangle as left, top, right, bottom.
  // Word 9 less word 7 is therefore the width.
  EXPECT_EQ(saved->WindowPlacement[0], 44) << "the placement of the open window";
  EXPECT_EQ(saved->WindowPlacement[9] - saved->WindowPlacement[7], 165) << "its width";
  EXPECT_EQ(saved->TransparencySupported, 1u);
}

// The page handler is registered and the old log deleted before the timer starts, so that what the
// log holds afterwards comes from this run. The welcome is answered with IDCANCEL, its "Show
// ReadMe" button.
TEST(EndToEnd, WelcomeAndHelpOpenTheReadMe) {
  RegisterPageHandler();
  DeleteFileA(OpenedLog);
  QuibRun run("readme");
  HWND main = run.StartPastWelcome("", IDCANCEL);
  ASSERT_NE(main, nullptr);
  std::string expected = "\"C:\\e2e\\readme\\ReadMe.htm\"\n";
  for (int waited = 0; waited < 5000 && ReadFile(OpenedLog).empty(); waited += 100) Sleep(100);
  EXPECT_EQ(ReadFile(OpenedLog), expected) << "Show ReadMe of the welcome";
  PostMessageA(main, WM_KEYDOWN, VK_F1, 0);
  // The first entry is already in the log, so waiting for a log that is not empty would end at
  // once. This loop waits until the log has grown beyond one entry, for 5 seconds at most.
  for (int waited = 0; waited < 5000 && ReadFile(OpenedLog).size() <= expected.size(); waited += 100) Sleep(100);
  EXPECT_EQ(ReadFile(OpenedLog), expected + expected) << "F1, the Help command";
  EXPECT_TRUE(run.CloseAndWait(main));
}

TEST(EndToEnd, CommandLineFromOutside) {
  struct Case {
    const char* name;
    const char* arguments;
    const char* startStop;  // the Start/Stop button once the window is up
    const char* direction;  // the direction button: it names the other direction
    uint32_t lastSetTime;   // saved at close
  };
  // Worked rows: "/h=1 /m=30" is 3600000 + 1800000 = 5400000. "/s=1" is expected to be raised to
  // 3000. "/d=60" is expected to be held to 49 days, 4233600000 ms, which still fits 32 bits where
  // 50 days would not. "/S=10" and "/m=15f" leave the default 300000, and after an empty quoted
  // argument the later "/s=40" no longer counts.
  const Case cases[] = {
      {"m5g", "/m=5 g", "Stop", "Down", 300000},
      {"h1m30bg", "/h=1 /m=30 b g", "Stop", "Up", 5400000},
      {"s90", "/s=90", "Start", "Down", 90000},
      {"s1", "/s=1", "Start", "Down", 3000},
      {"d60", "/d=60", "Start", "Down", 49u * 86400000u},
      {"upper", "/S=10", "Start", "Down", 300000},
      {"m15f", "b /m=15f", "Start", "Down", 300000},
      {"emptyquote", "/s=20 \"\" /s=40", "Start", "Down", 20000},
  };
  for (const Case& c : cases) {
    QuibRun run(c.name);
    HWND main = run.StartPastWelcome(c.arguments);
    ASSERT_NE(main, nullptr) << c.arguments;
    // The captions below are read once, without polling, so the timer first gets a moment to carry
    // out a start asked for on the command line.
    Sleep(300);
    EXPECT_EQ(ButtonText(main, Command::StartStop), c.startStop) << c.arguments;
    EXPECT_EQ(ButtonText(main, Command::Reverse), c.direction) << c.arguments;
    ASSERT_TRUE(run.CloseAndWait(main)) << c.arguments;
    EXPECT_EQ(run.SavedSettings()->LastSetTime, c.lastSetTime) << c.arguments;
  }
}

TEST(EndToEnd, TimeUpTextOfTheCommandLineShowsAtTimeUpAndIsNotSaved) {
  QuibRun run("teatime");
  // The quotes enclose the whole option, which keeps the spaces of the text in one argument. With
  // "g" the count starts without a click, so the time-up comes about 3 seconds later, well within
  // the 10 seconds waited for the box.
  HWND main = run.StartPastWelcome("/s=3 b g \"/a=Tea is ready\"");
  ASSERT_NE(main, nullptr);
  HWND box = run.QuestionBox(10000);
  ASSERT_NE(box, nullptr) << "the time-up window after 3 seconds";
  EXPECT_EQ(Text(GetDlgItem(box, QUESTION_BOX_MESSAGE)), "Tea is ready");
  QuibRun::Press(box, IDOK);
  // The time-up window is modal over the main window, so its closing gets time to finish before
  // the main window is asked to close.
  Sleep(300);
  ASSERT_TRUE(run.CloseAndWait(main));
  EXPECT_STREQ(run.SavedSettings()->TimeUpText, "Quib Finished") << "the stored text is kept";
}

TEST(EndToEnd, DefSetKeepsTheSettingsInTheUsersFolder) {
  QuibRun run("defset");
  // Written before the timer starts, since the choice of folder has to be made before the strings
  // and settings files are looked for.
  std::ofstream((run.folder + "DefSet.txt").c_str()) << "per user\r\n";
  HWND main = run.StartPastWelcome("");
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(run.CloseAndWait(main));
  char appData[MAX_PATH] = "";
  ASSERT_NE(GetEnvironmentVariableA("APPDATA", appData, MAX_PATH), 0u);
  std::string userFolder = std::string(appData) + "\\Vostrane\\Quib\\";
  EXPECT_TRUE(Exists(userFolder + "dQuib.dat")) << userFolder;
  EXPECT_TRUE(Exists(userFolder + "Strings.txt")) << userFolder;
  EXPECT_EQ(run.SavedSettings(userFolder)->PresetOne, 300000u);
  EXPECT_FALSE(Exists(run.folder + "dQuib.dat")) << "nothing beside the program";
  EXPECT_FALSE(Exists(run.folder + "Strings.txt")) << "nothing beside the program";
}

// A settings file cut short before UpdateFrequency: the timer starts on the defaults of
// what the file lacks, so its idle count thread waits between passes as on a full file
// instead of passing without a wait, and the close saves those defaults whole.
TEST(EndToEnd, AShortSettingsFileStartsOnTheDefaultsItLacks) {
  QuibRun run("short");
  // The zeros reach exactly to the offset of UpdateFrequency, so that field is the first one
  // absent. Fields before it are present with the value 0, which has to be told apart from being
  // absent.
  std::ofstream((run.folder + "dQuib.dat").c_str(), std::ios::binary)
      << "QUIB1210" << std::string(offsetof(SettingsBlock, UpdateFrequency), '\0');
  // Start is used instead of StartPastWelcome because an existing settings file means that no
  // welcome comes up to be answered.
  ASSERT_TRUE(run.Start());
  HWND main = run.Main();
  ASSERT_NE(main, nullptr) << "no welcome: the file exists";
  ASSERT_TRUE(run.CloseAndWait(main));
  std::unique_ptr<SettingsBlock> saved = run.SavedSettings();
  EXPECT_EQ(saved->UpdateFrequency, 50u) << "the default, as a missing file gives";
  EXPECT_EQ(saved->PresetOne, 300000u) << "a word the file did not hold";
  EXPECT_STREQ(saved->FontName, "Arial");
  // This field lies before the cut, so its zero was read from the file. Filling in the defaults
  // must not overwrite it.
  EXPECT_EQ(saved->RememberTimes, 0u) << "a word it held";
}

// Ctrl held in the timer's input state, as a real key press would leave it.
void HoldControl(HWND main, bool down) {
  // Key state belongs to a thread's input queue. While the two threads are attached they share it,
  // so SetKeyboardState here changes what the timer's thread sees; the last call separates them
  // again.
  DWORD thread = GetWindowThreadProcessId(main, nullptr);
  AttachThreadInput(GetCurrentThreadId(), thread, TRUE);
  BYTE keys[256];
  GetKeyboardState(keys);
  // 0x80 is the high bit, which marks a key as down. The table was read first, so the other keys
  // keep their state, and the general and the left Ctrl entries are set alike.
  keys[VK_CONTROL] = down ? 0x80 : 0;
  keys[VK_LCONTROL] = keys[VK_CONTROL];
  SetKeyboardState(keys);
  AttachThreadInput(GetCurrentThreadId(), thread, FALSE);
}

// Posting returns at once, hence the pause for the timer to act on the key. The last argument
// carries a repeat count of 1; the key-up adds bits 30 and 31, "was down" and "is being released".
// Posted messages do not alter the key state, which is why Ctrl needs HoldControl.
void PressKey(HWND target, WPARAM key) {
  PostMessageA(target, WM_KEYDOWN, key, 1);
  PostMessageA(target, WM_KEYUP, key, 0xC0000001);
  Sleep(300);
}

TEST(EndToEnd, KeysDriveTheCount) {
  QuibRun run("keys");
  HWND main = run.StartPastWelcome("");
  ASSERT_NE(main, nullptr);
  // The first key goes to a button and not to the main window, as it would when the button has the
  // focus, to show that the shortcut works from there too.
  HWND reset = GetDlgItem(main, Command::Reset);
  PressKey(reset, 'S');
  EXPECT_EQ(ButtonText(main, Command::StartStop), "Stop") << "S on a button starts";
  PressKey(main, VK_ESCAPE);
  EXPECT_EQ(ButtonText(main, Command::StartStop), "Start") << "Esc stops";
  PressKey(main, 'V');
  EXPECT_EQ(ButtonText(main, Command::Reverse), "Up") << "V reverses to counting down";
  HoldControl(main, true);
  PressKey(main, 'V');
  // Ctrl has to be released before the next V is posted, or that V would again be taken as Ctrl+V
  // and the reversal back would not happen.
  HoldControl(main, false);
  EXPECT_EQ(ButtonText(main, Command::Reverse), "Up") << "Ctrl+V does not reverse";
  PressKey(main, 'V');
  EXPECT_EQ(ButtonText(main, Command::Reverse), "Down") << "V reverses back to counting up";

  // Minimised, the title shows the running time: R starts it again from zero.
  PressKey(main, 'S');
  SendMessageA(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  // Lets the count run well past a second, so that the title read next lies clearly above the one
  // read about half a second after the reset.
  Sleep(1500);
  std::string before = Text(main);
  PressKey(main, 'R');
  Sleep(200);
  std::string after = Text(main);
  EXPECT_NE(before, "Quib");
  // The titles are compared as text, character by character, which gives the order of the times as
  // long as both are written in the same layout.
  EXPECT_LT(after, before) << "reset while counting up: from zero again";
  ASSERT_TRUE(run.CloseAndWait(main));
}

TEST(EndToEnd, ExitFromTheMenuSavesAndEnds) {
  QuibRun run("exit");
  HWND main = run.StartPastWelcome("/s=75");
  ASSERT_NE(main, nullptr);
  PostMessageA(main, WM_COMMAND, Command::Exit, 0);
  // Waiting on the process handle, not on the window, makes sure that the settings file is
  // complete before it is read.
  EXPECT_EQ(WaitForSingleObject(run.process.hProcess, 8000), WAIT_OBJECT_0) << "Exit ends the program";
  EXPECT_EQ(run.SavedSettings()->LastSetTime, 75000u) << "and saved the settings";
}

TEST(EndToEnd, APlacementSavedMaximisedComesBackAtItsNormalSize) {
  QuibRun first("placement");
  HWND main = first.StartPastWelcome("");
  ASSERT_NE(main, nullptr);
  // The size is set before maximising because the normal rectangle is what must survive: left 100,
  // top 120, right 580, bottom 440.
  SetWindowPos(main, nullptr, 100, 120, 480, 320, SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageA(main, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  Sleep(300);
  ASSERT_TRUE(IsZoomed(main));
  ASSERT_TRUE(first.CloseAndWait(main));
  EXPECT_EQ(first.SavedSettings()->WindowPlacement[2], SW_SHOWMAXIMIZED) << "saved while maximised";

  // The same run name gives the same folder, so this run finds the settings the first one saved.
  // The first has ended by then, and cannot write them again.
  QuibRun second("placement");
  ASSERT_TRUE(second.Start());
  main = second.Main();
  ASSERT_NE(main, nullptr) << "no welcome once the settings exist";
  Sleep(300);
  EXPECT_FALSE(IsZoomed(main));
  RECT r;
  GetWindowRect(main, &r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 120);
  EXPECT_EQ(r.right - r.left, 480);
  EXPECT_EQ(r.bottom - r.top, 320);
  EXPECT_TRUE(second.CloseAndWait(main));
}

// A saved placement without width or height is not applied: the window opens where and
// as large as a first run opens it.
TEST(EndToEnd, APlacementWithoutWidthOrHeightIsNotApplied) {
  QuibRun first("flat");
  HWND main = first.StartPastWelcome("");
  ASSERT_NE(main, nullptr);
  // The place and size of the first opening serve as the reference, so the test does not depend on
  // fixed default numbers.
  RECT opened;
  GetWindowRect(main, &opened);
  ASSERT_TRUE(first.CloseAndWait(main));
  std::string bytes = ReadFile(first.folder + "dQuib.dat");
  // The patch below goes to a computed offset, so the file must have its full size first;
  // otherwise the bytes would land elsewhere or replace would throw.
  ASSERT_EQ(bytes.size(), SettingsFileSize);
  const struct {
    const char* name;
    int32_t left, top, right, bottom;
  } cases[] = {{"no width", 200, 150, 200, 450}, {"no height", 200, 150, 700, 150}};
  // In the first case left and right are both 200, a width of 0 with a height of 300; in the
  // second top and bottom are both 150, a height of 0 with a width of 500.
  for (const auto& c : cases) {
    const int32_t normal[4] = {c.left, c.top, c.right, c.bottom};
    // 8 skips the signature, and 7 * 4 = 28 bytes skip the seven words before the normal
    // rectangle. Sixteen bytes replace sixteen, so the size stays the same, and the second case
    // overwrites all that the first one put there.
    bytes.replace(8 + offsetof(SettingsBlock, WindowPlacement) + 7 * 4, sizeof normal,
                  reinterpret_cast<const char*>(normal), sizeof normal);
    // Binary mode is needed: in text mode each byte of value 10 would gain a byte before it and
    // shift the fields after it. The file is written anew for each case because the close of the
    // previous run saved its own placement.
    std::ofstream((first.folder + "dQuib.dat").c_str(), std::ios::binary) << bytes;
    QuibRun again("flat");
    ASSERT_TRUE(again.Start());
    main = again.Main();
    ASSERT_NE(main, nullptr) << c.name;
    RECT r;
    GetWindowRect(main, &r);
    EXPECT_EQ(r.left, opened.left) << c.name;
    EXPECT_EQ(r.top, opened.top) << c.name;
    EXPECT_EQ(r.right - r.left, opened.right - opened.left) << c.name;
    EXPECT_EQ(r.bottom - r.top, opened.bottom - opened.top) << c.name;
    EXPECT_TRUE(again.CloseAndWait(main)) << c.name;
  }
}

// A Windows newer than the version table names (it reports 10.0, code 0) still has
// layered windows, so translucency is offered there too.
TEST(EndToEnd, TranslucencyIsOfferedOnWindows10) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\Quib.exe", 0, nullptr, 0, KEY_WRITE,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // Wine takes the Windows version from this key when a program starts, so it has to be set before
  // the run. The length 6 is the five characters of "win10" and the closing zero.
  RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>("win10"), 6);
  RegCloseKey(key);
  QuibRun run("win10");
  HWND main = run.StartPastWelcome("");
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(run.CloseAndWait(main));
  // Removed once the run has ended, so that later runs of Quib.exe get the usual version again.
  RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\Quib.exe");
  EXPECT_EQ(run.SavedSettings()->TransparencySupported, 1u);
}

// Drive R: is a removable drive (set up by --prepare-removable before this run).
TEST(EndToEnd, OnARemovableDriveTheSettingsStayBesideTheProgram) {
  if (GetDriveTypeA("R:\\") != DRIVE_REMOVABLE) GTEST_SKIP() << "no removable drive R: was set up";
  QuibRun run("stick", "R:\\");
  // The file that elsewhere moves the settings to the user's folder is put here on purpose: on a
  // removable drive it must have no effect.
  std::ofstream((run.folder + "DefSet.txt").c_str()) << "per user\r\n";
  HWND main = run.StartPastWelcome("/s=33");
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(run.CloseAndWait(main));
  EXPECT_TRUE(Exists(run.folder + "Strings.txt")) << "beside the program, DefSet.txt or not";
  EXPECT_EQ(run.SavedSettings()->LastSetTime, 33000u) << "beside the program";
}

// A strings file that cannot be used is said, with its path; the timer then runs on its
// built-in strings (and, as at every first run, the reset to the defaults writes the
// built-in copy over the file).
TEST(EndToEnd, ABrokenStringsFileIsSaidAndTheTimerRunsOnItsOwnStrings) {
  QuibRun run("badstrings");
  // Three lines, which is where the "holds 3 of the 150" expected in the message comes from.
  const std::string broken = "Start\r\nStop\r\nReset\r\n";
  std::ofstream((run.folder + "Strings.txt").c_str(), std::ios::binary) << broken;
  ASSERT_TRUE(run.Start());
  HWND box = run.WaitForWindow(nullptr, "Quib.exe");
  ASSERT_NE(box, nullptr) << "the message box";
  std::string said;
  // A message box can hold a static control for its icon as well as one for its text, so the
  // search goes on past those without text.
  for (HWND text = FindWindowExA(box, nullptr, "Static", nullptr); text && said.empty();
       text = FindWindowExA(box, text, "Static", nullptr))
    said = Text(text);
  EXPECT_NE(said.find(run.folder + "Strings.txt"), std::string::npos) << said;
  EXPECT_NE(said.find("holds 3 of the 150"), std::string::npos) << said;
  // This wait is expected to run out, so it is kept to 200 ms.
  EXPECT_EQ(run.WaitForWindow("QuibTime", nullptr, 200), nullptr) << "no main window before the box is closed";
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  HWND welcome = run.QuestionBox();
  ASSERT_NE(welcome, nullptr) << "then the first-run welcome, in the built-in strings";
  EXPECT_EQ(Text(GetDlgItem(welcome, IDOK)), "I'm Ready!");
  QuibRun::Press(welcome, IDOK);
  HWND main = run.Main();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(ButtonText(main, Command::StartStop), "Start");
  EXPECT_EQ(ButtonText(main, Command::Options), "Options");
  ASSERT_TRUE(run.CloseAndWait(main));
  EXPECT_TRUE(Exists(run.folder + "dQuib.dat"));
  EXPECT_EQ(ReadFile(run.folder + "Strings.txt"), ReadFile(BuiltInStrings));
}

}  // namespace

// Makes R: a removable drive over C:\e2e\usb: Wine's drive type setting and the drive's
// link in the prefix, which only a later Wine session takes up.
int PrepareRemovableDrive() {
  CreateDirectoryA("C:\\e2e", nullptr);
  CreateDirectoryA("C:\\e2e\\usb", nullptr);
  HKEY key;
  // KEY_WOW64_64KEY selects the 64-bit view of the registry; without it a 32-bit build would be
  // redirected to a separate branch.
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Wine\\Drives", 0, nullptr, 0, KEY_WRITE | KEY_WOW64_64KEY,
                      nullptr, &key, nullptr) != ERROR_SUCCESS)
    return 1;
  // Wine reports a drive of type "floppy" as DRIVE_REMOVABLE, which is what the test on R: checks
  // before it runs. The length 7 includes the closing zero.
  RegSetValueExA(key, "r:", 0, REG_SZ, reinterpret_cast<const BYTE*>("floppy"), 7);
  RegCloseKey(key);
  char prefix[MAX_PATH] = "";
  if (!GetEnvironmentVariableA("WINEPREFIX", prefix, MAX_PATH)) return 1;
  // With a prefix of /p this links /p/dosdevices/r: to /p/drive_c/e2e/usb. Of the options, f
  // replaces a link left from an earlier preparation, and n keeps ln from following that link and
  // creating the new one inside its folder.
  std::string line = std::string("/bin/ln -sfn ") + prefix + "/drive_c/e2e/usb " + prefix + "/dosdevices/r:";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // Z: is Wine's drive for the Unix root, so this starts the system's own ln. CreateProcessA may
  // write to its command line, hence the pointer into the string's own buffer.
  if (!CreateProcessA("Z:\\bin\\ln", &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return 1;
  WaitForSingleObject(process.hProcess, 5000);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return 0;
}

int main(int argc, char** argv) {
  // Handled before the argument check below, since the preparation is called without the three
  // paths and runs no tests.
  if (argc == 2 && strcmp(argv[1], "--prepare-removable") == 0) return PrepareRemovableDrive();
  ::testing::InitGoogleTest(&argc, argv);
  // InitGoogleTest has already taken its own options out of argv, so 4 stands for the program name
  // and the three paths.
  if (argc < 4) {
    fprintf(stderr, "usage: %s Quib.exe Strings.txt shell_handler.exe\n", argv[0]);
    return 2;
  }
  // The tests read these globals, so they are set before RUN_ALL_TESTS, converted from Unix paths
  // to the form that Windows calls take.
  QuibProgram = WindowsPath(argv[1]);
  BuiltInStrings = WindowsPath(argv[2]);
  ShellHandler = WindowsPath(argv[3]);
  return RUN_ALL_TESTS();
}
