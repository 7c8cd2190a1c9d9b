// The context menu read back entry by entry (ids, texts, check marks, separators,
// sub-menus) for each state that changes it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "alarm.h"
#include "context_menu.h"
#include "folders.h"
#include "interface_strings.h"
#include "main_window.h"
#include "options.h"
#include "platform.h"
#include "text.h"
#include "count.h"
#include "menus_fixture.h"
#include "resource.h"
#include "settings.h"
#include "string_slots.h"

namespace {

// One line per entry: "id text", " *" when checked, "-" for a separator, "> text" for a
// sub-menu followed by its entries indented by two spaces.
std::string DumpMenu(HMENU menu, const std::string& indent = "") {
  // A null or invalid menu makes GetMenuItemCount return -1, so the loop never runs and the dump
  // is empty.
  std::string dump;
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; i++) {
    // Both the buffer and the item start afresh for every entry, because the call overwrites cch
    // with the length it found; a reused item would cut the next text short. Texts over 127
    // characters are truncated.
    char text[128] = "";
    MENUITEMINFOA item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    item.dwTypeData = text;
    item.cch = sizeof text;
    // TRUE reads by position. Looking up by command id would not reach separators, which have no
    // id of their own.
    GetMenuItemInfoA(menu, i, TRUE, &item);
    if (item.fType & MFT_SEPARATOR) {
      dump += indent + "-\n";
    } else if (item.hSubMenu) {
      // Only the text of a sub-menu's own entry is dumped, not its id or check mark. The deeper
      // indent is passed down, so "> Days" at the top level is followed by "  2025 Always".
      dump += indent + "> " + text + "\n" + DumpMenu(item.hSubMenu, indent + "  ");
    } else {
      dump += indent + std::to_string(item.wID) + " " + text + (item.fState & MFS_CHECKED ? " *" : "") + "\n";
    }
  }
  return dump;
}

// The language sub-menu of a program folder without translations: English alone.
const std::string LanguageMenu = "> Language\n  2200 English *\n";

// The entries that every state has, before and after the state-dependent ones.
const std::string SetTimeMenu =
    "> Set Time\n"
    "  2020 05:00.0 *\n"
    "  2021 4:30:00.0\n"
    "  2022 12:14:43:05.8\n"
    "> Seconds\n"
    "  2013 No Seconds\n"
    "  2014 Seconds\n"
    "  2015 Deci-Seconds *\n"
    "  2016 Centi-Seconds\n"
    "  2017 Milli-Seconds\n"
    "> Days\n"
    "  2023 No Days\n"
    "  2024 If Big *\n"
    "  2025 Always\n";
// Applies while the window has its normal size. In full screen only entry 2007 is left, so that
// case spells out its own Size sub-menu.
const std::string SizeMenu =
    "> Size\n"
    "  2040 Small\n"
    "  2041 Medium\n"
    "  2042 Large\n"
    "  2007 Full Screen\n";
const std::string Head = "1004 Help\n1005 About\n";

// A state and the whole menu expected from it. As arrange is a plain function pointer, its lambdas
// can capture nothing and must work on the global state.
struct MenuCase {
  const char* name;
  void (*arrange)();
  std::string expected;
};

const MenuCase MenuCases[] = {
    {"normal", [] {},
     Head + "2008 On Top\n" + SizeMenu + "2009 Mute\n2005 Hide Buttons\n" + SetTimeMenu +
         "1007 Down\n2011 Transparent\n1003 Options\n" + LanguageMenu + ""},
    {"checked flags", [] { gSettings.OnTopTimer = 1; gSettings.Mute = 1; gSettings.Transparent = 1; },
     Head + "2008 On Top *\n" + SizeMenu + "2009 Mute *\n2005 Hide Buttons\n" + SetTimeMenu +
         "1007 Down\n2011 Transparent *\n1003 Options\n" + LanguageMenu + ""},
    {"hidden buttons", [] { gSettings.HideButtons = 1; },
     Head + "2008 On Top\n" + SizeMenu + "2009 Mute\n2005 Hide Buttons *\n" + SetTimeMenu +
         "1007 Down\n2011 Transparent\n1003 Options\n" + LanguageMenu + "-\n1001 Start\n1002 Reset\n2012 Exit\n"},
    {"minimised", [] { gWindow.State = WindowMinimised; },
     Head + "2009 Mute\n2005 Hide Buttons\n" + SetTimeMenu + "1007 Down\n2011 Transparent\n1003 Options\n" + LanguageMenu + ""},
    {"in the tray", [] { gWindow.State = WindowInTray; },
     Head + "2009 Mute\n2005 Hide Buttons\n" + SetTimeMenu +
         "1007 Down\n2011 Transparent\n1003 Options\n" + LanguageMenu + "-\n1001 Start\n1002 Reset\n2012 Exit\n"},
    {"full screen", [] { gWindow.FullScreen = 1; },
     Head + "> Size\n  2007 Full Screen *\n2009 Mute\n2005 Hide Buttons\n" + SetTimeMenu +
         "1007 Down\n2011 Transparent\n1003 Options\n" + LanguageMenu + ""},
    {"running", [] { gCount.Running = 1; },
     Head + "2008 On Top\n" + SizeMenu + "2009 Mute\n2005 Hide Buttons\n" + SetTimeMenu +
         "1009 Sync\n1007 Down\n2011 Transparent\n1003 Options\n" + LanguageMenu + ""},
    {"running in the tray", [] { gCount.Running = 1; gWindow.State = WindowInTray; },
     Head + "2009 Mute\n2005 Hide Buttons\n" + SetTimeMenu +
         "1009 Sync\n1007 Down\n2011 Transparent\n1003 Options\n" + LanguageMenu + "-\n1001 Stop\n1002 Reset\n2012 Exit\n"},
    {"pending with hidden buttons", [] { gCount.TimeUpPending = 1; gSettings.HideButtons = 1; },
     Head + "2008 On Top\n" + SizeMenu + "2009 Mute\n2005 Hide Buttons *\n" + SetTimeMenu +
         "1007 Down\n2011 Transparent\n1003 Options\n" + LanguageMenu + "-\n1001 Stop\n1002 Reset\n2012 Exit\n"},
    {"playing", [] { gAlarm.SoundWindow = GetDesktopWindow(); },
     Head + "2008 On Top\n" + SizeMenu + "2009 Mute\n2005 Hide Buttons\n" + SetTimeMenu +
         "1007 Down\n2011 Transparent\n2010 Terminate Sound\n1003 Options\n" + LanguageMenu + ""},
    {"no transparency", [] { gSettings.TransparencySupported = 0; },
     Head + "2008 On Top\n" + SizeMenu + "2009 Mute\n2005 Hide Buttons\n" + SetTimeMenu +
         "1007 Down\n1003 Options\n" + LanguageMenu + ""},
};

// The menu is built from globals that outlive a test, so the state is reset on both sides: a case
// neither inherits changes nor passes its own on.
class MenuTree : public testing::TestWithParam<MenuCase> {
 protected:
  void SetUp() override { ResetMenuTestState(); }
  void TearDown() override { ResetMenuTestState(); }
};

TEST_P(MenuTree, ReadsBackEntryByEntry) {
  GetParam().arrange();
  // The state has to be arranged before this call. DestroyMenu at the end also frees the
  // sub-menus, so the top handle is enough.
  HMENU menu = BuildContextMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(DumpMenu(menu), GetParam().expected) << "state: " << GetParam().name;
  EXPECT_TRUE(DestroyMenu(menu));
}

INSTANTIATE_TEST_SUITE_P(States, MenuTree, testing::ValuesIn(MenuCases),
                         [](const testing::TestParamInfo<MenuCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores here, so
                           // "checked flags" becomes "checkedflags". Case names must still differ
                           // once their spaces are gone. The cast keeps isalnum defined for
                           // negative char values.
                           std::string name;
                           for (const char* c = info.param.name; *c; c++)
                             if (isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// The menu follows the choices it marks, and the direction entry the direction button.
TEST(MenuChoices, MarksTheCurrentChoices) {
  ResetMenuTestState();
  gSettings.Resolution = ResolutionMilli;
  gSettings.DaysDisplay = DaysAlways;
  gSettings.TimeSelector = 7200000;  // a quick-set time: no preset is checked
  gSettings.CountDirection = CountDown;
  HMENU menu = BuildContextMenu();
  std::string dump = DumpMenu(menu);
  DestroyMenu(menu);
  EXPECT_NE(dump.find("  2020 05:00.000\n  2021 4:30:00.000\n  2022 12:14:43:05.800\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("  2017 Milli-Seconds *\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("  2025 Always *\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("1007 Up\n"), std::string::npos) << dump;
  EXPECT_EQ(dump.find(" *\n  2021"), std::string::npos) << "no preset checked:\n" << dump;
  EXPECT_EQ(dump.find("2020 05:00.000 *"), std::string::npos) << dump;
  ResetMenuTestState();
}

// A program folder holding one translation, "Strings.qq.txt": "Anfang" for Start, then
// "line n" in slot n (the default time-up text "line 13", the header text "line 30").
void PutTranslationBesideTheProgram() {
  std::string folder = std::string(gFolders.Data) + "languages\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  std::string lines = "Anfang\r\n";
  for (int i = 1; i < 151; ++i) lines += "line " + std::to_string(i) + "\r\n";
  HANDLE file = CreateFileA((folder + "Strings.qq.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, lines.data(), DWORD(lines.size()), &written, nullptr);
  CloseHandle(file);
  CopyText(folder.c_str(), gFolders.Program);
}

std::string LanguageEntries() {
  HMENU menu = BuildContextMenu();
  std::string dump = DumpMenu(menu);
  DestroyMenu(menu);
  return dump.substr(dump.find("  2200 English"));
}

// The language sub-menu lists the translations beside the program after English, each by
// its language's own name (a locale name Windows does not know stands for itself), and
// marks the one in use; one chosen takes effect at once, English brings the built-in
// strings back.
TEST(MenuChoices, LanguagesAreTheFilesBesideTheProgramAndTakeEffectAtOnce) {
  HWND window = TimerWindow();
  ResetMenuTestState();
  PutTranslationBesideTheProgram();
  EXPECT_EQ(LanguageEntries(), "  2200 English *\n  2201 Qq\n");
  auto startStop = [window] {
    char text[64] = "";
    GetDlgItemTextA(window, Command::StartStop, text, sizeof text);
    return std::string(text);
  };
  SendMessageA(window, WM_COMMAND, Command::SelectLanguageFirst + 1, 0);
  EXPECT_EQ(startStop(), "Anfang") << "the buttons take the new texts";
  EXPECT_EQ(LanguageEntries(), "  2200 English\n  2201 Qq *\n");
  SendMessageA(window, WM_COMMAND, Command::SelectLanguageFirst, 0);
  EXPECT_EQ(startStop(), "Start");
  EXPECT_EQ(LanguageEntries(), "  2200 English *\n  2201 Qq\n");
  ResetMenuTestState();
}

// After a switch of language the time-up and header texts that held the defaults of the
// strings replaced hold those of the new ones; a text the user wrote stays. While the
// command line's time-up text shows, the stored one is the user's.
TEST(MenuChoices, DefaultTextsFollowTheLanguage) {
  struct Case {
    const char* name;
    bool commandLine;
    const char* timeUp;  // nullptr: the English default
    const char* header;
    const char* timeUpAfter;
    const char* headerAfter;
    const char* storedAfter;  // with the command line's text only
  };
  const Case cases[] = {
      {"defaults", false, nullptr, nullptr, "line 13", "line 30", nullptr},
      {"own header", false, nullptr, "Tea", "line 13", "Tea", nullptr},
      {"own time-up text", false, "Tea is ready", nullptr, "Tea is ready", "line 30", nullptr},
      {"command line over the default", true, "From the command line", nullptr, "From the command line", "line 30",
       "line 13"},
  };
  HWND window = TimerWindow();
  for (const Case& c : cases) {
    ResetMenuTestState();
    PutTranslationBesideTheProgram();
    CopyText(c.timeUp ? c.timeUp : InterfaceString(StrDefaultTimeUpText), gSettings.TimeUpText);
    CopyText(c.header ? c.header : InterfaceString(StrDefaultHeaderText), gSettings.HeaderText);
    if (c.commandLine) {
      CopyText(InterfaceString(StrDefaultTimeUpText), gSettings.StoredTimeUpText);
      gCount.TimeUpTextOverride = 1;
    }
    SendMessageA(window, WM_COMMAND, Command::SelectLanguageFirst + 1, 0);
    EXPECT_STREQ(gSettings.TimeUpText, c.timeUpAfter) << c.name;
    EXPECT_STREQ(gSettings.HeaderText, c.headerAfter) << c.name;
    if (c.storedAfter) {
      EXPECT_STREQ(gSettings.StoredTimeUpText, c.storedAfter) << c.name;
    }
    SendMessageA(window, WM_COMMAND, Command::SelectLanguageFirst, 0);
    EXPECT_STREQ(gSettings.TimeUpText, c.timeUp ? c.timeUp : "Quib Finished") << c.name << ", back in English";
    EXPECT_STREQ(gSettings.HeaderText, c.header ? c.header : "Quib 2.0 Released") << c.name << ", back in English";
    gCount.TimeUpTextOverride = 0;
  }
  ResetMenuTestState();
}

// An edited strings file changes every entry but "About" and the preset times.
TEST(MenuChoices, TextsComeFromTheStringsTable) {
  ResetMenuTestState();
  // CopyText takes the source first and the destination second, so this overwrites the table's
  // entry in place.
  CopyText("Hilfe", InterfaceString(4));
  CopyText("Ueber", InterfaceString(35));
  HMENU menu = BuildContextMenu();
  std::string dump = DumpMenu(menu);
  DestroyMenu(menu);
  // Two lines of 11 characters each, line breaks included, make up the 22 compared.
  EXPECT_EQ(dump.substr(0, 22), "1004 Hilfe\n1005 About\n") << dump;
  ResetMenuTestState();
}

}  // namespace
