// The options sheet driven as a user drives it: pages shown, fields typed, list entries
// picked, buttons pressed, choosers and the question box answered; then the settings read.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "alarm.h"
#include "count.h"
#include "folders.h"
#include "control_texts.h"
#include "interface_strings.h"
#include "main_window.h"
#include "options.h"
#include "platform.h"
#include "resource.h"
#include "settings.h"
#include "sheet_driver.h"
#include "string_slots.h"
#include "test_environment.h"
#include "text.h"
#include "view_page.h"
#include "wide.h"

namespace {

// The sheet's Apply button, which the sheet must not have.
constexpr int ApplyButton = 0x3021;

// CREATE_ALWAYS empties a file left by an earlier test. The handle is closed at once because it
// was opened without sharing, and nobody else could open the file while it lives.
void CreateEmptyFile(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  CloseHandle(file);
}

class OptionsSheet : public testing::Test {
 protected:
  void SetUp() override { ResetTestState(); }
};

std::string SettingsFile() { return std::string(gFolders.Data) + "dQuib.dat"; }

// The 32-bit word at block offset of the saved settings file (after its 8-byte magic).
uint32_t SavedWord(uint32_t offset) {
  PlatformFinishDataFiles();  // the sheet's save is written off its thread
  HANDLE file = CreateFileA(SettingsFile().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  // 0xDEADBEEF marks a word that could not be read. A missing file returns it here, and a file too
  // short for the offset leaves it in word, because ReadFile then delivers no bytes.
  if (file == INVALID_HANDLE_VALUE) return 0xDEADBEEF;
  uint32_t word = 0xDEADBEEF;
  DWORD read = 0;
  // Offsets count from the end of the magic, so SavedWord(0x004) reads the file's bytes 12 to 15.
  SetFilePointer(file, LONG(8 + offset), nullptr, FILE_BEGIN);
  ReadFile(file, &word, 4, &read, nullptr);
  CloseHandle(file);
  return word;
}

// The two conversions are not exact inverses, but they settle after one round: opacity 65 shows as
// 75 %, 75 % is stored as 66, and 66 shows as 75 % again. At the ends several percentages share
// one opacity: 0 and 1 both give 255, and 99, 100 and 250 all give 5.
TEST(Transparency, PercentagesShownAndStored) {
  EXPECT_EQ(75u, OpacityToPercent(65)) << "the default opacity";
  EXPECT_EQ(75u, OpacityToPercent(66));
  EXPECT_EQ(0u, OpacityToPercent(255));
  EXPECT_EQ(99u, OpacityToPercent(5));
  const struct {
    uint32_t percent;
    uint32_t opacity;
  } cases[] = {{0, 255}, {1, 255}, {50, 130}, {75, 66}, {99, 5}, {100, 5}, {250, 5}};
  for (const auto& c : cases) EXPECT_EQ(c.opacity, PercentToOpacity(c.percent)) << c.percent << " %";
}

TEST_F(OptionsSheet, OpensOnActionsWithTabsCaptionsAndSavesOnClose) {
  // With the old file gone, the SavedWord check at the end can pass only if this sheet wrote a new
  // one; otherwise it would get the marker value.
  DeleteFileA(SettingsFile().c_str());
  std::string title, tabs[4];
  RunSheet(PSBTN_OK, [&](HWND sheet) {
    char text[64];
    GetWindowTextA(sheet, text, sizeof(text));
    title = text;
    HWND tab = PropSheet_GetTabControl(sheet);
    for (int i = 0; i < 4; ++i) {
      TCITEMA item = {};
      item.mask = TCIF_TEXT;
      item.pszText = text;
      item.cchTextMax = sizeof(text);
      // Emptied before each query, so that a failed TabCtrl_GetItem yields an empty caption and
      // not the text of the tab before it.
      text[0] = 0;
      TabCtrl_GetItem(tab, i, &item);
      tabs[i] = text;
    }
    HWND page = PropSheet_GetCurrentPageHwnd(sheet);
    EXPECT_NE(nullptr, GetDlgItem(page, IDC_OPT_COUNT_LIST)) << "the first page shown is Actions";
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(sheet, ApplyButton))) << "no Apply button";
    EXPECT_EQ(1u, gOptions.SheetOpen);
    EXPECT_EQ("Pattern", ControlText(page, IDC_OPT_PATTERN_GROUP));
    EXPECT_EQ("Repeat Sound every", ControlText(page, IDC_OPT_REPEAT_SOUND));
    EXPECT_EQ(2, SendDlgItemMessageA(page, IDC_OPT_COUNT_LIST, CB_GETCOUNT, 0, 0));
    EXPECT_EQ(7, SendDlgItemMessageA(page, IDC_OPT_ACTION_LIST, CB_GETCOUNT, 0, 0));
    char entry[64];
    // The order matters because the index of an action entry is the value stored in
    // gSettings.AlarmAction; a list that sorted its entries by name would store the wrong action.
    SendDlgItemMessageA(page, IDC_OPT_ACTION_LIST, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(entry));
    EXPECT_STREQ("Random Sound File", entry) << "entries keep their order in the sorted list";
    SendDlgItemMessageA(page, IDC_OPT_THEN_LIST, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(entry));
    EXPECT_STREQ("Stop", entry);
    // Both start at -1, a value no expected range contains, so a spin control that does not answer
    // the message fails the check instead of passing with a leftover 0.
    int lowest = -1, highest = -1;
    SendDlgItemMessageA(page, IDC_OPT_REPEAT_INTERVAL_SPIN, UDM_GETRANGE32, WPARAM(&lowest), LPARAM(&highest));
    EXPECT_EQ(0, lowest);
    EXPECT_EQ(32767, highest);
    EXPECT_TRUE(SaveScreenshot(sheet, "options_actions"));
  });
  EXPECT_EQ("Quib 1.22", title);
  EXPECT_EQ("Actions", tabs[0]);
  EXPECT_EQ("Times", tabs[1]);
  EXPECT_EQ("View", tabs[2]);
  EXPECT_EQ("Misc", tabs[3]);
  EXPECT_EQ(0u, gOptions.SheetOpen);
  EXPECT_EQ(gSettings.AlarmAction, SavedWord(0x004)) << "the settings file is written when the sheet closes";
}

// Slot 68 is overwritten before the sheet opens, since the page takes its captions from the slots
// when it is made. The caption must then show the new text, while the tooltip of another, unedited
// slot keeps its usual one.
TEST_F(OptionsSheet, CaptionsAndTooltipsComeFromTheStringSlots) {
  char saved[StringSlotSize];
  CopyText(InterfaceString(68), saved);
  CopyText("Zwei Klick", InterfaceString(68));
  std::string caption, tooltip;
  RunSheet(PSBTN_CANCEL, [&](HWND sheet) {
    HWND page = ShowPage(sheet, MiscTab);
    caption = ControlText(page, IDC_OPT_QUICKSET_ON_CLICK);
    tooltip = ToolText(page, IDC_OPT_RESET);
    EXPECT_TRUE(SaveScreenshot(sheet, "options_misc"));
  });
  // The slots belong to the whole process, so the old text goes back here and later code does not
  // see the edited one.
  CopyText(saved, InterfaceString(68));
  EXPECT_EQ("Zwei Klick", caption);
  EXPECT_EQ("Resets settings to the just-installed defaults", tooltip);
}

// The two text tables: their sizes, their first and last pairs, and only slots that the
// strings table has.
TEST(ControlTexts, TablesHoldTheirPairsAndNameExistingSlots) {
  const struct {
    const char* name;
    std::span<const ControlSlot> table;
    size_t pairs;
    uint32_t firstSlot;
    int firstControl;
    uint32_t lastSlot;
    int lastControl;
  } tables[] = {{"captions", CaptionTexts, 48, 131, 5004, 100, 1050},
                {"tooltips", TooltipTexts, 53, 133, 5004, 11, 3014}};
  for (const auto& t : tables) {
    EXPECT_EQ(t.table.size(), t.pairs) << t.name;
    // A slot is an index into the strings table, so the highest valid one is StringSlots - 1; the
    // check is strictly less than.
    for (const ControlSlot& pair : t.table) EXPECT_LT(uint32_t(pair.slot), StringSlots) << t.name << " " << pair.control;
    EXPECT_EQ(uint32_t(t.table.front().slot), t.firstSlot) << t.name;
    EXPECT_EQ(t.table.front().control, t.firstControl) << t.name;
    EXPECT_EQ(uint32_t(t.table.back().slot), t.lastSlot) << t.name;
    EXPECT_EQ(t.table.back().control, t.lastControl) << t.name;
  }
}

// Opens each page in turn and compares every control that the page has with its slot's text.
// Controls missing from a page are skipped without a failure, so the two totals are what reveals a
// control that vanished from all pages: 48 caption pairs less 2 make 46, and 53 tooltip pairs less
// 1 make 52.
TEST_F(OptionsSheet, EveryPageTakesItsCaptionsAndTooltipsFromBothTables) {
  int captions = 0, tooltips = 0;
  RunSheet(PSBTN_CANCEL, [&](HWND sheet) {
    for (int tab : {ActionsTab, TimesTab, ViewTab, MiscTab}) {
      HWND page = ShowPage(sheet, tab);
      for (const ControlSlot& pair : CaptionTexts) {
        // Both tables cover all four pages together, so a missing control here normally just
        // belongs to another page.
        if (!GetDlgItem(page, pair.control)) continue;
        ++captions;
        EXPECT_EQ(InterfaceString(pair.slot), ControlText(page, pair.control)) << "caption of " << pair.control;
      }
      for (const ControlSlot& pair : TooltipTexts) {
        if (!GetDlgItem(page, pair.control)) continue;
        ++tooltips;
        EXPECT_EQ(InterfaceString(pair.slot), ToolText(page, pair.control)) << "tooltip of " << pair.control;
      }
    }
  });
  // Controls of the tables that no page has: two captions, one tooltip.
  EXPECT_EQ(46, captions);
  EXPECT_EQ(52, tooltips);
}

// Each row names a run of spin controls with consecutive ids, from first to first + count - 1. The
// nine hours spins are those for hours, minutes and seconds of the three presets, which share the
// range 0 to 99.
TEST_F(OptionsSheet, SpinControlsHaveTheirRanges) {
  const struct {
    int tab, first, count, lowest, highest;
  } cases[] = {
      {TimesTab, IDC_OPT_DAYS_SPINS, 3, 0, 32},       {TimesTab, IDC_OPT_HOURS_SPINS, 9, 0, 99},
      {TimesTab, IDC_OPT_MILLI_SPINS, 3, 0, 1535},    {MiscTab, IDC_OPT_UPDATE_FREQUENCY_SPIN, 1, 0, 1000},
      {ViewTab, IDC_OPT_TRANSPARENCY_SPIN, 1, 0, 100}, {ActionsTab, IDC_OPT_REPEAT_INTERVAL_SPIN, 1, 0, 32767},
  };
  RunSheet(PSBTN_CANCEL, [&](HWND sheet) {
    for (const auto& c : cases) {
      HWND page = ShowPage(sheet, c.tab);
      for (int id = c.first; id < c.first + c.count; ++id) {
        int lowest = -1, highest = -1;
        // A failed ASSERT returns only from this lambda, so the script ends early and the driver
        // still closes the sheet.
        ASSERT_NE(nullptr, GetDlgItem(page, id)) << "spin " << id;
        SendDlgItemMessageA(page, id, UDM_GETRANGE32, WPARAM(&lowest), LPARAM(&highest));
        EXPECT_EQ(c.lowest, lowest) << "spin " << id;
        EXPECT_EQ(c.highest, highest) << "spin " << id;
        HWND buddy = reinterpret_cast<HWND>(SendDlgItemMessageA(page, id, UDM_GETBUDDY, 0, 0));
        // The buddy's id follows from the spin's. The three single spins are named one by one.
        // Preset fields are numbered 3 * unit + preset, with milliseconds as unit 4, hence the 12:
        // the third millisecond spin belongs to field 2 + 12 = 14. The other spins use their
        // distance from the first days spin, which requires the hours spins to follow the days
        // spins without a gap in the ids.
        EXPECT_EQ(GetDlgItem(page, id == IDC_OPT_UPDATE_FREQUENCY_SPIN ? IDC_OPT_UPDATE_FREQUENCY
                                   : id == IDC_OPT_TRANSPARENCY_SPIN   ? IDC_OPT_TRANSPARENCY
                                   : id == IDC_OPT_REPEAT_INTERVAL_SPIN ? IDC_OPT_REPEAT_INTERVAL
                                   : id >= IDC_OPT_MILLI_SPINS ? id - IDC_OPT_MILLI_SPINS + IDC_OPT_PRESET_FIELDS + 12
                                                               : id - IDC_OPT_DAYS_SPINS + IDC_OPT_PRESET_FIELDS),
                  buddy)
            << "spin " << id << " is attached to the field before it";
      }
    }
  });
}

// Types into the first preset, leaves the page so that it is stored, and comes back to see it
// split into units again. 90 minutes become 90 * 60000 = 5400000 ms and show as 1 hour 30. 60 days
// would not fit into 32 bits, so 49 days are stored, 49 * 86400000 = 4233600000. 500 ms alone are
// stored as 3500 and empty fields as 3000, both with three seconds added. Units that are zero show
// as empty fields.
TEST_F(OptionsSheet, TimesPageShowsPresetsInUnitsAndComposesThemOnLeaving) {
  struct PresetCase {
    const char* fields[5];  // days, hours, minutes, seconds, milliseconds
    uint32_t stored;
    const char* shown[5];
  };
  const PresetCase cases[] = {
      {{"", "", "90", "", ""}, 5400000, {"", "1", "30", "", ""}},
      {{"60", "", "", "", ""}, 4233600000u, {"49", "", "", "", ""}},
      {{"", "", "", "", "500"}, 3500, {"", "", "", "3", "500"}},
      {{"", "", "", "", ""}, 3000, {"", "", "", "3", ""}},
  };
  std::string defaults[3][5];
  std::string largest[5];
  RunSheet(PSBTN_OK, [&](HWND sheet) {
    HWND page = ShowPage(sheet, TimesTab);
    // All three presets are read before anything is typed, so defaults holds what the settings
    // contained when the sheet opened.
    for (int r = 0; r < 3; ++r)
      for (int u = 0; u < 5; ++u) defaults[r][u] = ControlText(page, IDC_OPT_PRESET_FIELDS + 3 * u + r);
    EXPECT_TRUE(SaveScreenshot(sheet, "options_times"));
    for (const PresetCase& c : cases) {
      page = ShowPage(sheet, TimesTab);
      // The ids run by unit first and preset second; without a preset added, 3 * u addresses the
      // first preset only and the other two stay untouched.
      for (int u = 0; u < 5; ++u) TypeText(page, IDC_OPT_PRESET_FIELDS + 3 * u, c.fields[u]);
      // Changing the tab is what makes the page compose its fields into gSettings, so the setting
      // may be checked only after this line.
      ShowPage(sheet, ViewTab);
      EXPECT_EQ(c.stored, uint32_t(gSettings.PresetOne)) << "typed minutes " << c.fields[2];
      page = ShowPage(sheet, TimesTab);
      for (int u = 0; u < 5; ++u)
        EXPECT_EQ(c.shown[u], ControlText(page, IDC_OPT_PRESET_FIELDS + 3 * u)) << "unit " << u << " of " << c.stored;
    }
  });
  const char* expected[3][5] = {{"", "", "5", "", ""}, {"", "4", "30", "", ""}, {"12", "14", "43", "5", "800"}};
  for (int r = 0; r < 3; ++r)
    for (int u = 0; u < 5; ++u) EXPECT_EQ(expected[r][u], defaults[r][u]) << "preset " << r << " unit " << u;
  // Splitting and composing must lose nothing: 4 h 30 min is 14400000 + 1800000 = 16200000, and
  // the third preset keeps even its 800 ms.
  EXPECT_EQ(16200000u, uint32_t(gSettings.PresetTwo)) << "untouched presets are recomposed unchanged";
  EXPECT_EQ(1089785800u, uint32_t(gSettings.PresetThree));
}

TEST_F(OptionsSheet, TheLargestPresetShowsInAllUnitsAndStaysAsItIs) {
  // Only 296 below 2^32, so it shows overflow or signed arithmetic at once. It splits into 49 days
  // (4233600000), 17 hours (61200000), 2 minutes (120000) and 47 seconds (47000) with nothing
  // left, which is why the milliseconds field is empty.
  gSettings.PresetTwo = 4294967000u;
  std::string shown[5];
  RunSheet(PSBTN_OK, [&](HWND sheet) {
    HWND page = ShowPage(sheet, TimesTab);
    for (int u = 0; u < 5; ++u) shown[u] = ControlText(page, IDC_OPT_PRESET_FIELDS + 3 * u + 1);
  });
  const char* expected[5] = {"49", "17", "2", "47", ""};
  for (int u = 0; u < 5; ++u) EXPECT_EQ(expected[u], shown[u]) << "unit " << u;
  EXPECT_EQ(4294967000u, uint32_t(gSettings.PresetTwo));
}

// An empty field and a text without a number count as too small and give the floor as well. There
// is no matching upper limit at the spin control: its range ends at 32767, yet a typed 40000 is
// stored as it is.
TEST_F(OptionsSheet, RepetitionIntervalHasAFloorOf100) {
  const struct {
    const char* typed;
    uint32_t stored;
  } cases[] = {{"50", 100}, {"", 100}, {"abc", 100}, {"100", 100}, {"1500", 1500}, {"40000", 40000}};
  RunSheet(PSBTN_OK, [&](HWND sheet) {
    for (const auto& c : cases) {
      HWND page = ShowPage(sheet, ActionsTab);
      TypeText(page, IDC_OPT_REPEAT_INTERVAL, c.typed);
      ShowPage(sheet, TimesTab);
      EXPECT_EQ(c.stored, uint32_t(gSettings.RepeatInterval)) << "typed \"" << c.typed << "\"";
    }
  });
}

TEST_F(OptionsSheet, CountingUpWithoutEndDisablesTheTimeUpLists) {
  gSettings.CountDirection = CountDown;
  // Set although the sheet starts with counting down, where it has no effect. The switch to
  // counting up further on then lands directly in the endless state, the one that disables the
  // lists.
  gSettings.CountUntil = UntilInfinite;
  RunSheet(PSBTN_CANCEL, [&](HWND sheet) {
    HWND page = ShowPage(sheet, ActionsTab);
    EXPECT_FALSE(IsEnabled(page, IDC_OPT_UNTIL_LIST)) << "counting down has no until";
    EXPECT_TRUE(IsEnabled(page, IDC_OPT_WAIT_LIST));
    // Entry 0 counts up and entry 1 counts down. Counting up without an end has no moment when the
    // time is up, so the lists for waiting and for what comes then are disabled until an end is
    // chosen.
    PickListEntry(page, IDC_OPT_COUNT_LIST, 0);
    EXPECT_EQ(uint32_t(CountUp), uint32_t(gSettings.CountDirection)) << "written on change";
    EXPECT_TRUE(IsEnabled(page, IDC_OPT_UNTIL_LIST));
    EXPECT_FALSE(IsEnabled(page, IDC_OPT_WAIT_LIST));
    EXPECT_FALSE(IsEnabled(page, IDC_OPT_THEN_LIST));
    PickListEntry(page, IDC_OPT_UNTIL_LIST, 0);
    EXPECT_EQ(uint32_t(UntilSetTime), uint32_t(gSettings.CountUntil));
    EXPECT_TRUE(IsEnabled(page, IDC_OPT_WAIT_LIST));
    EXPECT_TRUE(IsEnabled(page, IDC_OPT_THEN_LIST));
    PickListEntry(page, IDC_OPT_COUNT_LIST, 1);
    EXPECT_FALSE(IsEnabled(page, IDC_OPT_UNTIL_LIST));
  });
  EXPECT_EQ(uint32_t(CountDown), uint32_t(gSettings.CountDirection)) << "Cancel keeps what was written";
}

// Waiting for a button needs the window that carries it, so choosing entry 1 switches
// ShowTimeUpWindow on and locks its check box. Going back to entry 0 only unlocks the box: the
// earlier value 0 is not restored.
TEST_F(OptionsSheet, WaitingForAButtonTicksAndDisablesShowWindow) {
  gSettings.ShowTimeUpWindow = 0;
  RunSheet(PSBTN_CANCEL, [&](HWND sheet) {
    HWND page = ShowPage(sheet, ActionsTab);
    EXPECT_FALSE(IsTicked(page, IDC_OPT_SHOW_TIMEUP_WINDOW));
    EXPECT_TRUE(IsEnabled(page, IDC_OPT_SHOW_TIMEUP_WINDOW));
    PickListEntry(page, IDC_OPT_WAIT_LIST, 1);
    EXPECT_EQ(1u, uint32_t(gSettings.WaitForButton));
    EXPECT_EQ(1u, uint32_t(gSettings.ShowTimeUpWindow));
    EXPECT_TRUE(IsTicked(page, IDC_OPT_SHOW_TIMEUP_WINDOW));
    EXPECT_FALSE(IsEnabled(page, IDC_OPT_SHOW_TIMEUP_WINDOW));
    PickListEntry(page, IDC_OPT_WAIT_LIST, 0);
    EXPECT_TRUE(IsEnabled(page, IDC_OPT_SHOW_TIMEUP_WINDOW));
    EXPECT_TRUE(IsTicked(page, IDC_OPT_SHOW_TIMEUP_WINDOW)) << "the tick stays";
  });
}

// The table lists, for each entry of the action list, which controls are usable. The path and the
// repeat fields do not go together: entry 1 repeats without a path, and entry 4 has a path but no
// repeat. The rows run on one open page, so controls must also be enabled and disabled again on
// the way from one row to the next.
TEST_F(OptionsSheet, ActionListEnablesPathRepeatAndTest) {
  const struct {
    int action;
    bool path, repeat, test;
  } cases[] = {{0, false, false, false}, {1, false, true, true}, {2, true, true, true}, {3, true, true, true},
               {4, true, false, true},   {5, false, false, false}, {6, false, false, false}};
  RunSheet(PSBTN_CANCEL, [&](HWND sheet) {
    HWND page = ShowPage(sheet, ActionsTab);
    for (const auto& c : cases) {
      PickListEntry(page, IDC_OPT_ACTION_LIST, c.action);
      EXPECT_EQ(uint32_t(c.action), uint32_t(gSettings.AlarmAction));
      EXPECT_EQ(c.path, IsEnabled(page, IDC_OPT_ALARM_PATH)) << "action " << c.action;
      EXPECT_EQ(c.path, IsEnabled(page, IDC_OPT_CHANGE_ALARM)) << "action " << c.action;
      EXPECT_EQ(c.repeat, IsEnabled(page, IDC_OPT_REPEAT_SOUND)) << "action " << c.action;
      EXPECT_EQ(c.repeat, IsEnabled(page, IDC_OPT_REPEAT_INTERVAL)) << "action " << c.action;
      EXPECT_EQ(c.test, IsEnabled(page, IDC_OPT_TEST_ALARM)) << "action " << c.action;
    }
  });
}

// The page has two kinds of fields. The action list writes to gSettings as soon as it changes,
// while path and interval stay in their controls until the page is left. Cancel drops the second
// kind and does not undo the first, so the path keeps the value set above and the interval its
// default of 1500.
TEST_F(OptionsSheet, CancelKeepsOnChangeFieldsAndDropsUnsavedTyping) {
  CopyText("C:\\before.wav", gSettings.AlarmPath);
  RunSheet(PSBTN_CANCEL, [&](HWND sheet) {
    HWND page = ShowPage(sheet, ActionsTab);
    PickListEntry(page, IDC_OPT_ACTION_LIST, AlarmPlaySound);
    TypeText(page, IDC_OPT_ALARM_PATH, "C:\\typed.wav");
    TypeText(page, IDC_OPT_REPEAT_INTERVAL, "2500");
  });
  EXPECT_EQ(uint32_t(AlarmPlaySound), uint32_t(gSettings.AlarmAction));
  EXPECT_STREQ("C:\\before.wav", gSettings.AlarmPath);
  EXPECT_EQ(1500u, uint32_t(gSettings.RepeatInterval));
  // The file is written on Cancel too, so a choice made in a list reaches the disk whichever
  // button closes the sheet.
  EXPECT_EQ(uint32_t(AlarmPlaySound), SavedWord(0x004)) << "saved although cancelled";
}

TEST_F(OptionsSheet, CancelKeepsWhatAnEarlierPageStoredOnLeaving) {
  RunSheet(PSBTN_CANCEL, [&](HWND sheet) {
    HWND page = ShowPage(sheet, ViewTab);
    TypeText(page, IDC_OPT_HEADER_TEXT, "Tea is ready");
    // The header text is stored by this tab change, before Cancel is pressed, and Cancel does not
    // roll it back.
    ShowPage(sheet, MiscTab);
  });
  EXPECT_STREQ("Tea is ready", gSettings.HeaderText);
}

// A settings value beyond the end of its list must survive a visit to the page. The list then
// reports CB_ERR, which is -1, and neither a notification nor leaving the page may write that over
// the stored number.
TEST_F(OptionsSheet, OutOfRangeChoiceShowsNoSelectionAndIsKept) {
  gSettings.ThenAction = 9;
  gSettings.AlarmAction = 12;
  gSettings.SizeScaling = 7;
  RunSheet(PSBTN_OK, [&](HWND sheet) {
    HWND page = ShowPage(sheet, ActionsTab);
    EXPECT_EQ(CB_ERR, ListSelection(page, IDC_OPT_THEN_LIST));
    EXPECT_EQ(CB_ERR, ListSelection(page, IDC_OPT_ACTION_LIST));
    EXPECT_EQ(0, ListSelection(page, IDC_OPT_COUNT_LIST));
    // This notification is not a selection change, and the list has no selection at this moment. A
    // handler that stored the selection on any notification would replace the 12 with -1.
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_OPT_ACTION_LIST, CBN_SETFOCUS),
                 LPARAM(GetDlgItem(page, IDC_OPT_ACTION_LIST)));
    EXPECT_EQ(12u, uint32_t(gSettings.AlarmAction)) << "a notification without a selection stores nothing";
    page = ShowPage(sheet, ViewTab);
    EXPECT_EQ(CB_ERR, ListSelection(page, IDC_OPT_SIZE_SCALING_LIST));
    ShowPage(sheet, MiscTab);
  });
  EXPECT_EQ(9u, uint32_t(gSettings.ThenAction));
  EXPECT_EQ(12u, uint32_t(gSettings.AlarmAction));
  EXPECT_EQ(7u, uint32_t(gSettings.SizeScaling));
}

// Separates the check boxes that write on click from the ones that wait until the page is left.
// The frequency field takes part even while Auto disables it: 5000 is typed with Auto off, Auto is
// switched on again, and OK still stores 5000, although the spin control ends at 1000.
TEST_F(OptionsSheet, MiscSwitchesAndFrequency) {
  gSettings.FlashDisplay = 0;
  RunSheet(PSBTN_OK, [&](HWND sheet) {
    HWND page = ShowPage(sheet, MiscTab);
    EXPECT_TRUE(IsTicked(page, IDC_OPT_AUTO_FREQUENCY));
    EXPECT_FALSE(IsEnabled(page, IDC_OPT_UPDATE_FREQUENCY)) << "Auto is on by default";
    ClickButton(page, IDC_OPT_AUTO_FREQUENCY);
    EXPECT_EQ(0u, uint32_t(gSettings.AutoFrequency)) << "written on click";
    EXPECT_TRUE(IsEnabled(page, IDC_OPT_UPDATE_FREQUENCY));
    TypeText(page, IDC_OPT_UPDATE_FREQUENCY, "5000");
    ClickButton(page, IDC_OPT_AUTO_FREQUENCY);
    EXPECT_FALSE(IsEnabled(page, IDC_OPT_UPDATE_FREQUENCY));
    ClickButton(page, IDC_OPT_QUICKSET_ON_CLICK);
    EXPECT_EQ(0u, uint32_t(gSettings.QuickSetOnClick));
    EXPECT_FALSE(IsEnabled(page, IDC_OPT_QUICKSET_AUTO_START));
    EXPECT_TRUE(IsTicked(page, IDC_OPT_QUICKSET_AUTO_START)) << "its tick stays";
    ClickButton(page, IDC_OPT_FLASH_DISPLAY);
    EXPECT_EQ(0u, uint32_t(gSettings.FlashDisplay)) << "written only on leaving";
    // This box and the flash box above are stored when OK closes the sheet, without a tab change
    // in between.
    ClickButton(page, IDC_OPT_REV_REV);
  });
  EXPECT_EQ(5000u, uint32_t(gSettings.UpdateFrequency)) << "stored from the disabled field, above the spin range";
  // The second sheet starts from the settings the first one stored. Clearing the frequency gives
  // 0, and the checks after it show that the other switches survive being shown and stored once
  // more.
  RunSheet(PSBTN_OK, [&](HWND sheet) { TypeText(ShowPage(sheet, MiscTab), IDC_OPT_UPDATE_FREQUENCY, ""); });
  EXPECT_EQ(0u, uint32_t(gSettings.UpdateFrequency)) << "no number stores 0";
  EXPECT_EQ(1u, uint32_t(gSettings.FlashDisplay));
  EXPECT_EQ(1u, uint32_t(gSettings.RevRev));
  EXPECT_EQ(1u, uint32_t(gSettings.AutoFrequency));
}

// Asks for the reset twice on one open sheet, first refused and then accepted. The settings and
// slot 2 are changed beforehand, so that both the refusal and the defaults leave a visible trace.
TEST_F(OptionsSheet, ResetAnsweredNoChangesNothingAndYesAppliesDefaults) {
  gSettings.FlashDisplay = 0;
  gSettings.UpdateFrequency = 321;
  CopyText("Edited", InterfaceString(2));
  bool stillOff = false, shownOn = false;
  std::string question;
  RunSheet(PSBTN_CANCEL, [&](HWND sheet) {
    HWND page = ShowPage(sheet, MiscTab);
    // The answer has to be arranged before the click, because ClickButton does not return until
    // the question box has closed. 1601 is the control that holds the question, so it serves both
    // to find the box and to read its text.
    AnswerDialogLater(1601, [&](HWND box) {
      question = ControlText(box, 1601);
      SendMessageA(box, WM_COMMAND, IDCANCEL, 0);
    });
    ClickButton(page, IDC_OPT_RESET);
    EXPECT_TRUE(DialogWasAnswered());
    // Setting and tick are read together here, before the second reset changes them; after the
    // sheet has closed the difference could no longer be seen.
    stillOff = gSettings.FlashDisplay == 0 && !IsTicked(page, IDC_OPT_FLASH_DISPLAY);
    AnswerDialogLater(1601, [](HWND box) { SendMessageA(box, WM_COMMAND, IDOK, 0); });
    ClickButton(page, IDC_OPT_RESET);
    EXPECT_TRUE(DialogWasAnswered());
    shownOn = IsTicked(page, IDC_OPT_FLASH_DISPLAY);
    EXPECT_EQ("50", ControlText(page, IDC_OPT_UPDATE_FREQUENCY)) << "the defaults show at once";
  });
  EXPECT_EQ("Reset to default all settings?", question);
  EXPECT_TRUE(stillOff) << "the second button changes nothing";
  EXPECT_TRUE(shownOn);
  EXPECT_EQ(1u, uint32_t(gSettings.FlashDisplay)) << "the defaults stay after Cancel";
  EXPECT_EQ(50u, uint32_t(gSettings.UpdateFrequency));
  EXPECT_STREQ("Reset", InterfaceString(2)) << "the strings file was rewritten and reloaded";
  EXPECT_EQ(1u, SavedWord(0x014)) << "and saved when the sheet closed";
}

std::string SystemMenuText(int id) {
  char text[64] = "";
  // FALSE returns the window's current system menu; TRUE would reset it to the standard one and
  // lose the program's entries. An id that is not in the menu leaves the text empty.
  GetMenuStringA(GetSystemMenu(gWindow.Main, FALSE), id, text, sizeof text, MF_BYCOMMAND);
  return text;
}

// The built-in strings file with some of its lines (slot n is line n) replaced.
std::string EditedStringsFile(const std::vector<std::pair<uint32_t, std::string>>& edits) {
  const uint8_t* bytes = nullptr;
  uint32_t length = 0;
  PlatformBuiltInStrings(&bytes, &length);
  // Starts with one empty line, so the text before the first line break is slot 0. Carriage
  // returns are dropped and written back at the end. If the built-in text ends with a line break,
  // an empty last element remains and the result has one more empty line than the original.
  std::vector<std::string> lines(1);
  for (uint32_t i = 0; i < length; ++i) {
    if (bytes[i] == '\n') lines.emplace_back();
    else if (bytes[i] != '\r') lines.back() += char(bytes[i]);
  }
  // The slot is used as an index without a check, so each edit must name a line that the built-in
  // file has.
  for (const auto& [slot, text] : edits) lines[slot] = text;
  std::string file;
  for (const std::string& line : lines) file += line + "\r\n";
  return file;
}

// The tooltips keep copies of their texts: a reload of the strings (an edited file, or the
// Misc page's Reset that writes the built-in file back) gives every tip, the main window's
// and the open pages', its slot's new text and rebuilds the system menu from the new texts.
TEST_F(OptionsSheet, AReloadOfTheStringsRenewsEveryTooltipAndTheSystemMenu) {
  std::string strings = std::string(gFolders.Data) + "Strings.txt";
  std::string edited = EditedStringsFile(
      {{StrStart, "Go"}, {StrReset, "Zero"}, {StrStartStopTip, "Edited tip"}, {StrResetSettingsTip, "Edited reset tip"}});
  HANDLE file = CreateFileA(strings.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, edited.data(), DWORD(edited.size()), &written, nullptr);
  // The file was opened without sharing, so it has to be closed before LoadInterfaceStrings can
  // read it.
  CloseHandle(file);
  LoadInterfaceStrings();
  ASSERT_STREQ(InterfaceString(StrStartStopTip), "Edited tip");
  // No sheet is open yet, so this covers the main window alone: loading the strings must renew its
  // tooltips and its system menu without any page taking part.
  EXPECT_EQ(ToolText(gWindow.Main, Command::StartStop), "Edited tip") << "the edited file, once loaded";
  EXPECT_EQ(SystemMenuText(Command::StartStop), "Go");
  EXPECT_EQ(SystemMenuText(Command::Reset), "Zero");

  std::string pageTipBefore, pageTipAfter, mainTipAfter, menuAfter;
  RunSheet(PSBTN_CANCEL, [&](HWND sheet) {
    HWND page = ShowPage(sheet, MiscTab);
    // The page was created after the edit, so it starts with the edited tip. The read after the
    // reset uses the same page handle, which shows that the tip was renewed in place and not by
    // opening the page again.
    pageTipBefore = ToolText(page, IDC_OPT_RESET);
    AnswerDialogLater(1601, [](HWND box) { SendMessageA(box, WM_COMMAND, IDOK, 0); });
    ClickButton(page, IDC_OPT_RESET);
    EXPECT_TRUE(DialogWasAnswered());
    pageTipAfter = ToolText(page, IDC_OPT_RESET);
    mainTipAfter = ToolText(gWindow.Main, Command::StartStop);
    menuAfter = SystemMenuText(Command::StartStop) + " " + SystemMenuText(Command::Reset);
  });
  EXPECT_EQ(pageTipBefore, "Edited reset tip");
  EXPECT_EQ(pageTipAfter, "Resets settings to the just-installed defaults") << "the open page's tip";
  EXPECT_EQ(mainTipAfter, "Start/Stop the count") << "the main window's tip";
  EXPECT_EQ(menuAfter, "Start Reset") << "the system menu";
}

// The command is sent from inside the script, while the first sheet is still up. CountOptionSheets
// includes hidden windows, so a second sheet that exists but is not yet shown would count as well.
TEST_F(OptionsSheet, SecondOptionsCommandWhileOpenDoesNothing) {
  int sheets = 0;
  RunSheet(PSBTN_CANCEL, [&](HWND) {
    SendMessageA(gWindow.Main, WM_COMMAND, Command::Options, 0);
    PumpMessages();
    sheets = CountOptionSheets();
  });
  EXPECT_EQ(1, sheets);
}

// Each row is typed, stored by leaving the page, and shown again on return. Typing 1 is stored as
// 255 and comes back as 0, typing 100 is stored as 5 and comes back as 99, and an empty field
// counts as 0 %.
TEST_F(OptionsSheet, ViewTransparencyTable) {
  const struct {
    const char* typed;
    uint32_t stored;
    const char* shownAgain;
  } cases[] = {{"0", 255, "0"}, {"1", 255, "0"}, {"50", 130, "50"}, {"99", 5, "99"},
               {"100", 5, "99"}, {"", 255, "0"}};
  std::string shownFirst;
  RunSheet(PSBTN_OK, [&](HWND sheet) {
    HWND page = ShowPage(sheet, ViewTab);
    shownFirst = ControlText(page, IDC_OPT_TRANSPARENCY);
    ShowPage(sheet, MiscTab);
    // Nothing was typed, yet the setting moves from 65 to 66: the page stores the percentage it
    // shows, 75, and that converts to 66.
    EXPECT_EQ(66u, uint32_t(gSettings.Opacity)) << "leaving untouched stores 66";
    for (const auto& c : cases) {
      page = ShowPage(sheet, ViewTab);
      TypeText(page, IDC_OPT_TRANSPARENCY, c.typed);
      ShowPage(sheet, MiscTab);
      EXPECT_EQ(c.stored, uint32_t(gSettings.Opacity)) << c.typed << " %";
      page = ShowPage(sheet, ViewTab);
      EXPECT_EQ(c.shownAgain, ControlText(page, IDC_OPT_TRANSPARENCY)) << c.typed << " %";
    }
  });
  EXPECT_EQ("75", shownFirst) << "the default opacity 65";
}

TEST_F(OptionsSheet, ACommandLineTimeUpTextDisablesItsField) {
  gCount.TimeUpTextOverride = 1;
  // Both start with the opposite of what is expected, so the checks fail if the script does not
  // run.
  bool timeUpEnabled = true, headerBoxEnabled = false;
  RunSheet(PSBTN_CANCEL, [&](HWND sheet) {
    HWND page = ShowPage(sheet, ViewTab);
    timeUpEnabled = IsEnabled(page, IDC_OPT_TIMEUP_TEXT);
    headerBoxEnabled = IsEnabled(page, IDC_OPT_SHOW_HEADER);
  });
  // The override is a global outside the settings, so it is taken back here.
  gCount.TimeUpTextOverride = 0;
  EXPECT_FALSE(timeUpEnabled);
  EXPECT_TRUE(headerBoxEnabled);
}

// The field takes all 350 characters, and the cut to 299 shows in the setting once OK has stored
// the page. The same visit covers the controls that write at once: the header box, which also
// enables its field, and the scaling list.
TEST_F(OptionsSheet, ViewTextsAreCutAndHeaderBoxEnablesItsField) {
  std::string longText(350, 'x');
  RunSheet(PSBTN_OK, [&](HWND sheet) {
    HWND page = ShowPage(sheet, ViewTab);
    EXPECT_FALSE(IsEnabled(page, IDC_OPT_HEADER_TEXT)) << "no header by default";
    ClickButton(page, IDC_OPT_SHOW_HEADER);
    EXPECT_EQ(1u, uint32_t(gSettings.ShowHeader)) << "written on click";
    EXPECT_TRUE(IsEnabled(page, IDC_OPT_HEADER_TEXT));
    // The time-up field is not the one that the header box switches on or off, so typing here does
    // not depend on the click above.
    TypeText(page, IDC_OPT_TIMEUP_TEXT, longText.c_str());
    ClickButton(page, IDC_OPT_SHOW_TIMEUP_TEXT);
    PickListEntry(page, IDC_OPT_SIZE_SCALING_LIST, 1);
    EXPECT_EQ(1u, uint32_t(gSettings.SizeScaling)) << "written on change";
  });
  EXPECT_EQ(std::string(299, 'x'), std::string(gSettings.TimeUpText));
  EXPECT_EQ(1u, uint32_t(gSettings.ShowTimeUpText));
}

// Font dialog controls: face name and size combo boxes.
constexpr int FontFaceList = 0x470;
constexpr int FontSizeList = 0x472;

// Opens the font dialog twice. The first is cancelled and must leave the default size of 100. The
// second picks the first face and 12 points, and the results are checked in the settings and in
// the page's name field.
TEST_F(OptionsSheet, FontDialogSetsFontFieldsFromItsHeight) {
  std::string face, shownName;
  RunSheet(PSBTN_CANCEL, [&](HWND sheet) {
    HWND page = ShowPage(sheet, ViewTab);
    // The dialog is found by its size list and not by its face list, because the id 0x470 also
    // occurs in the file dialog.
    AnswerDialogLater(FontSizeList, [](HWND dialog) { SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
    ClickButton(page, IDC_OPT_FONT_CHANGE);
    EXPECT_TRUE(DialogWasAnswered());
    EXPECT_EQ(100u, uint32_t(gSettings.FontSize)) << "a cancelled font dialog changes nothing";
    AnswerDialogLater(FontSizeList, [&](HWND dialog) {
      HWND faces = GetDlgItem(dialog, FontFaceList);
      SendMessageA(faces, CB_SETCURSEL, 0, 0);
      // Setting a selection or a text from code does not tell the dialog that the user chose
      // something, so the matching notification is sent after each of the two changes.
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(FontFaceList, CBN_SELCHANGE), LPARAM(faces));
      face = ControlText(dialog, FontFaceList);
      HWND sizes = GetDlgItem(dialog, FontSizeList);
      SetWindowTextA(sizes, "12");
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(FontSizeList, CBN_EDITCHANGE), LPARAM(sizes));
      SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    ClickButton(page, IDC_OPT_FONT_CHANGE);
    EXPECT_TRUE(DialogWasAnswered());
    shownName = ControlText(page, IDC_OPT_FONT_NAME);
  });
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // The setting is one less than the font height in pixels. At 96 dpi, 12 points are 12 * 96 / 72
  // = 16 pixels, and 15 is stored.
  EXPECT_EQ(uint32_t(MulDiv(12, dpi, 72) - 1), uint32_t(gSettings.FontSize)) << "12 points at " << dpi << " dpi";
  EXPECT_EQ(face, gSettings.FontName);
  EXPECT_EQ(face, shownName);
  // Only the low byte of the style may be used; any bit above it means that something other than
  // style flags was stored.
  EXPECT_EQ(0u, uint32_t(gSettings.FontStyle) & 0xFFFFFF00u);
}

// Colour dialog: the red, green and blue fields of its full form.
constexpr int ColourRed = 706;
constexpr int ColourGreen = 707;
constexpr int ColourBlue = 708;

// Accepting a colour makes the page load all its fields from the settings again, so the header
// text typed before is lost and the stored one returns. Cancelling does neither. The typed text is
// what tells the two cases apart.
TEST_F(OptionsSheet, ColourDialogSetsColourAndReloadsThePage) {
  // CLR_INVALID is no colour that RGB can make, so the swatch checks fail if the screenshot could
  // not be saved.
  COLORREF swatch = CLR_INVALID, back = CLR_INVALID;
  std::string header;
  RunSheet(PSBTN_CANCEL, [&](HWND sheet) {
    HWND page = ShowPage(sheet, ViewTab);
    TypeText(page, IDC_OPT_HEADER_TEXT, "typed, then replaced");
    AnswerDialogLater(ColourRed, [](HWND dialog) { SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
    ClickButton(page, IDC_OPT_TEXT_COLOUR_CHANGE);
    EXPECT_TRUE(DialogWasAnswered());
    EXPECT_EQ(0xFFFFFFu, uint32_t(gSettings.TextColour)) << "a cancelled colour dialog changes nothing";
    EXPECT_EQ("typed, then replaced", ControlText(page, IDC_OPT_HEADER_TEXT)) << "and does not reload the page";
    AnswerDialogLater(ColourRed, [](HWND dialog) {
      SetDlgItemTextA(dialog, ColourRed, "10");
      SetDlgItemTextA(dialog, ColourGreen, "200");
      SetDlgItemTextA(dialog, ColourBlue, "30");
      SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    ClickButton(page, IDC_OPT_TEXT_COLOUR_CHANGE);
    EXPECT_TRUE(DialogWasAnswered());
    header = ControlText(page, IDC_OPT_HEADER_TEXT);
    // The page is captured and not the sheet, so the pixel positions below count from the page's
    // own corner.
    if (SaveScreenshot(page, "options_view")) {
      swatch = CapturedPixel(150, 42);
      back = CapturedPixel(150, 69);
    }
  });
  EXPECT_EQ(uint32_t(RGB(10, 200, 30)), uint32_t(gSettings.TextColour));
  EXPECT_EQ(gSettings.HeaderText, header) << "the stored header text is shown again";
  EXPECT_EQ(uint32_t(RGB(10, 200, 30)), uint32_t(swatch)) << "the text colour swatch";
  EXPECT_EQ(uint32_t(RGB(0, 0, 0)), uint32_t(back)) << "the background colour swatch";
}

// A white text colour on the light page: the swatch still shows, framed, and no label
// covers either swatch's edge.
TEST_F(OptionsSheet, AWhiteSwatchShowsOnTheLightPage) {
  gSettings.TextColour = RGB(255, 255, 255);
  gSettings.BackColour = RGB(0, 0, 0);
  // The frame uses a system colour that depends on the user's theme, so it is asked for and not
  // written as a number.
  const uint32_t frame = GetSysColor(COLOR_BTNSHADOW);
  struct Swatch {
    RECT units;  // where the page paints it, in dialog units
    uint32_t colour;
    RECT pixels{};
    uint32_t corner = CLR_INVALID, leftEdge = CLR_INVALID, inside = CLR_INVALID;
  } swatches[] = {{{63, 20, 197, 32}, RGB(255, 255, 255)}, {{63, 36, 197, 48}, RGB(0, 0, 0)}};
  RunSheet(PSBTN_CANCEL, [&](HWND sheet) {
    HWND page = ShowPage(sheet, ViewTab);
    // On a failed capture the script stops here and the swatches keep CLR_INVALID, so the checks
    // after the sheet report it.
    if (!SaveScreenshot(page, "options_view_white_text")) return;
    for (Swatch& s : swatches) {
      // MapDialogRect converts in place, so it works on a copy. Vertical units are eighths of the
      // dialog font's base height: with a height of 13 pixels, a bottom of 32 units becomes 52
      // pixels and one of 48 becomes 78.
      s.pixels = s.units;
      MapDialogRect(page, &s.pixels);
      int middle = (s.pixels.top + s.pixels.bottom) / 2;
      // Left and top are the rectangle's first column and row, so this pixel belongs to the frame.
      // The left edge is also probed at half height, where a label reaching too far to the right
      // would cover it.
      s.corner = CapturedPixel(s.pixels.left, s.pixels.top);
      s.leftEdge = CapturedPixel(s.pixels.left, middle);
      s.inside = CapturedPixel((s.pixels.left + s.pixels.right) / 2, middle);
    }
  });
  for (const Swatch& s : swatches) {
    EXPECT_EQ(s.colour, s.inside) << "the swatch shows its colour";
    EXPECT_EQ(frame, s.corner) << "framed, so that white shows on the light page";
    EXPECT_EQ(frame, s.leftEdge) << "no label covers the swatch's left edge";
  }
}

// File dialog: the file name field; folder browser: its tree.
constexpr int FileNameCombo = 0x47c;
constexpr int FileTypeCombo = 0x470;
constexpr int FolderTree = 0x3741;
constexpr int FolderTitle = 0x3742;

// Opens the chooser three times from one page. The first is cancelled and records the title, start
// folder and filter; the second picks the third filter and a file; the third only reads which
// filter is now offered. The field changes with the second, while the setting keeps the old path,
// because the sheet is cancelled without leaving the page.
TEST_F(OptionsSheet, ChangeOpensTheFileDialogAndPutsTheChoiceIntoTheField) {
  std::string chosen = std::string(gFolders.Program) + "alarm.wav";
  CreateEmptyFile(chosen);
  char documents[MAX_PATH] = {};
  SHGetSpecialFolderPathA(nullptr, documents, CSIDL_PERSONAL, FALSE);
  gSettings.AlarmAction = AlarmPlaySound;
  CopyText("C:\\no such folder\\none.wav", gSettings.AlarmPath);
  std::string afterCancel, afterChoice, startFolder, title, firstFilter, secondFilter;
  uint32_t choosing = 0;
  RunSheet(PSBTN_CANCEL, [&](HWND sheet) {
    HWND page = ShowPage(sheet, ActionsTab);
    AnswerDialogLater(FileNameCombo, [&](HWND dialog) {
      // Read inside the answer, because the flag is set only while the dialog is open and is back
      // at 0 by the time the sheet has closed.
      choosing = gAlarm.ChoosingFile;
      // The dialog is a wide one: its folder comes in UTF-16.
      wchar_t folder[MAX_PATH] = {};
      SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, LPARAM(folder));
      // One UTF-16 unit needs at most three bytes in UTF-8, and a surrogate pair needs four for
      // its two units, so three bytes per unit are enough.
      char utf8[3 * MAX_PATH];
      Narrow(folder, utf8, sizeof utf8);
      startFolder = utf8;
      char text[64] = {};
      GetWindowTextA(dialog, text, sizeof(text));
      title = text;
      firstFilter = ControlText(dialog, FileTypeCombo);
      SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    ClickButton(page, IDC_OPT_CHANGE_ALARM);
    EXPECT_TRUE(DialogWasAnswered());
    afterCancel = ControlText(page, IDC_OPT_ALARM_PATH);
    AnswerDialogLater(FileNameCombo, [&](HWND dialog) {
      HWND types = GetDlgItem(dialog, FileTypeCombo);
      SendMessageA(types, CB_SETCURSEL, 2, 0);
      // CB_SETCURSEL is silent, so the dialog learns of the new filter through this message;
      // without it the choice would not count when OK is sent.
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(FileTypeCombo, CBN_SELENDOK), LPARAM(types));
      SetDlgItemTextA(dialog, FileNameCombo, chosen.c_str());
      SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    ClickButton(page, IDC_OPT_CHANGE_ALARM);
    EXPECT_TRUE(DialogWasAnswered());
    afterChoice = ControlText(page, IDC_OPT_ALARM_PATH);
    AnswerDialogLater(FileNameCombo, [&](HWND dialog) {
      secondFilter = ControlText(dialog, FileTypeCombo);
      SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    ClickButton(page, IDC_OPT_CHANGE_ALARM);
    EXPECT_TRUE(DialogWasAnswered());
  });
  EXPECT_EQ(1u, choosing) << "gAlarm.ChoosingFile while the chooser is open";
  EXPECT_EQ("Quib 1.22", title);
  EXPECT_EQ("Audio Files", firstFilter);
  EXPECT_EQ("All Files", secondFilter) << "the filter chosen last time is offered first";
  EXPECT_EQ(0u, uint32_t(gAlarm.ChoosingFile));
  EXPECT_EQ(std::string(documents), startFolder) << "a missing file starts the dialog in the documents folder";
  EXPECT_EQ("C:\\no such folder\\none.wav", afterCancel);
  EXPECT_EQ(chosen, afterChoice);
  EXPECT_STREQ("C:\\no such folder\\none.wav", gSettings.AlarmPath) << "written only when the page is left";
}

// With the random sound action the same Change button asks for a folder and not for a file.
// Cancelling keeps the old path, and choosing the root of the tree yields the path of the desktop
// folder.
TEST_F(OptionsSheet, ChangeWithRandomSoundOpensTheFolderBrowser) {
  char desktop[MAX_PATH] = {};
  SHGetSpecialFolderPathA(nullptr, desktop, CSIDL_DESKTOPDIRECTORY, FALSE);
  gSettings.AlarmAction = AlarmRandomSound;
  CopyText("C:\\sounds", gSettings.AlarmPath);
  std::string title, afterCancel, afterChoice;
  RunSheet(PSBTN_CANCEL, [&](HWND sheet) {
    HWND page = ShowPage(sheet, ActionsTab);
    AnswerDialogLater(FolderTree, [&](HWND dialog) {
      title = ControlText(dialog, FolderTitle);
      SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    ClickButton(page, IDC_OPT_CHANGE_ALARM);
    EXPECT_TRUE(DialogWasAnswered()) << "the folder browser opened";
    afterCancel = ControlText(page, IDC_OPT_ALARM_PATH);
    AnswerDialogLater(FolderTree, [&](HWND dialog) {
      HWND tree = GetDlgItem(dialog, FolderTree);
      // The root is selected through the tree's own messages, so the test needs no particular
      // folder on the machine.
      auto root = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
      SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(root));
      SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    ClickButton(page, IDC_OPT_CHANGE_ALARM);
    afterChoice = ControlText(page, IDC_OPT_ALARM_PATH);
  });
  EXPECT_EQ("Choose Directory:", title);
  EXPECT_EQ("C:\\sounds", afterCancel);
  EXPECT_EQ(std::string(desktop), afterChoice) << "the whole namespace starts at the desktop";
}

ExitWindowsCall RealExit = nullptr;
int ExitCalls = 0;
// Stands in for the call that ends Windows: it counts and reports success, so a test that reaches
// it by mistake fails on the counter and the machine stays up.
BOOL WINAPI RecordExit(UINT, DWORD) {
  ++ExitCalls;
  return TRUE;
}

// Covers both sides of the Test button: shutdown and restart must not reach the exit call, while
// Run File must open the file named in the field. The field's text is used without being stored,
// so AlarmFileNow stays empty.
TEST_F(OptionsSheet, TestRunsTheActionOnTheFieldButNeverAnExitAction) {
  RealExit = gAlarm.ShutdownCall;
  gAlarm.ShutdownCall = RecordExit;
  ExitCalls = 0;
  std::string pageFile = std::string(gFolders.Program) + "alarm page.htm";
  CreateEmptyFile(pageFile);
  RunSheet(PSBTN_CANCEL, [&](HWND sheet) {
    HWND page = ShowPage(sheet, ActionsTab);
    for (int action : {AlarmShutdown, AlarmRestart}) {
      PickListEntry(page, IDC_OPT_ACTION_LIST, action);
      // The notification goes straight to the page, because a disabled button ignores a click.
      // This way the page's own handling is tested and not just the state of the button.
      SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_OPT_TEST_ALARM, BN_CLICKED), 0);
    }
    PickListEntry(page, IDC_OPT_ACTION_LIST, AlarmRunFile);
    TypeText(page, IDC_OPT_ALARM_PATH, pageFile.c_str());
    ClickButton(page, IDC_OPT_TEST_ALARM);
  });
  // Put back before the checks, since a failed ASSERT further down leaves the test at once.
  gAlarm.ShutdownCall = RealExit;
  EXPECT_EQ(0, ExitCalls) << "the exit actions are never tested";
  EXPECT_STREQ("", gSettings.AlarmFileNow) << "the file goes to the action, not into the settings";
  auto log = ShellLog(1);
  ASSERT_EQ(1u, log.size()) << "Run File opened the file";
  // The file name contains a space, so the opened command is right only if the path is quoted.
  EXPECT_EQ(Quoted(pageFile), log[0]);
}

TEST_F(OptionsSheet, TestWithRandomSoundPicksAFileFromTheFolderAndKeepsTheFolder) {
  std::string folder = std::string(gFolders.Program) + "sounds";
  CreateDirectoryA(folder.c_str(), nullptr);
  // The folder holds a single file, so the random pick has just one possible result. The field
  // must still show the folder afterwards and not the picked file.
  CreateEmptyFile(folder + "\\only.wav");
  gSettings.AlarmAction = AlarmRandomSound;
  gSettings.Mute = 1;
  std::string field;
  RunSheet(PSBTN_CANCEL, [&](HWND sheet) {
    HWND page = ShowPage(sheet, ActionsTab);
    TypeText(page, IDC_OPT_ALARM_PATH, folder.c_str());
    ClickButton(page, IDC_OPT_TEST_ALARM);
    field = ControlText(page, IDC_OPT_ALARM_PATH);
  });
  EXPECT_STREQ("", gSettings.AlarmFileNow) << "the picked file goes to the action, not into the settings";
  EXPECT_EQ(folder, field);
}

// A MIDI file of one short note, for a sound the media-player window plays.
void WriteMidiFile(const std::string& path) {
  const unsigned char bytes[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                                 'M', 'T', 'r', 'k', 0, 0, 0, 12, 0, 0x90, 60, 64, 96, 0x80, 60, 64,
                                 0, 0xFF, 0x2F, 0};
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  // The data is an array and not a text, so sizeof gives its full length, including the zero bytes
  // within it.
  WriteFile(file, bytes, sizeof(bytes), &written, nullptr);
  CloseHandle(file);
}

// Starts a test sound and changes the tab while it should still be playing. Stopped means that the
// sound window is gone and the end position is back at 0; both are read right after the tab
// change, before closing the sheet could clear them.
TEST_F(OptionsSheet, LeavingTheActionsPageStopsAPlayingTestSound) {
  std::string sound = std::string(gFolders.Program) + "note.mid";
  WriteMidiFile(sound);
  gSettings.AlarmAction = AlarmPlaySound;
  int32_t end = 0;
  bool stopped = false;
  RunSheet(PSBTN_CANCEL, [&](HWND sheet) {
    HWND page = ShowPage(sheet, ActionsTab);
    TypeText(page, IDC_OPT_ALARM_PATH, sound.c_str());
    ClickButton(page, IDC_OPT_TEST_ALARM);
    // Taken before the page is left, because leaving sets it to 0. It is the proof that there was
    // something to stop.
    end = gAlarm.SoundEndPosition;
    ShowPage(sheet, TimesTab);
    stopped = gAlarm.SoundWindow.load() == nullptr && gAlarm.SoundEndPosition == 0;
  });
  // Runs whatever the outcome, so that neither a failure nor the skip below leaves a sound playing
  // into the next test.
  StopAlarmSound();
  // Without a playing sound the stopped state would hold from the start and prove nothing, so the
  // test is skipped and does not pass.
  if (end <= 0) GTEST_SKIP() << "the media-player window reports no end for the MIDI file (no sound device)";
  EXPECT_TRUE(stopped);
}

// The file is created first so that there is something to open, and the log must then hold exactly
// one entry, its quoted path in the program folder.
TEST_F(OptionsSheet, HelpOpensTheReadMe) {
  CreateEmptyFile(std::string(gFolders.Program) + "ReadMe.htm");
  RunSheet(PSBTN_CANCEL, [&](HWND sheet) {
    HWND page = ShowPage(sheet, MiscTab);
    ClickButton(page, IDC_OPT_HELP);
  });
  auto log = ShellLog(1);
  ASSERT_EQ(1u, log.size());
  EXPECT_EQ(Quoted(std::string(gFolders.Program) + "ReadMe.htm"), log[0]);
}

}  // namespace
