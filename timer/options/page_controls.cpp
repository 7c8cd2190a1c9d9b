/*
 * Drives the controls of the option pages from shared tables, so that one set of routines serves
 * them all. On WM_INITDIALOG the controls are filled first (list entries, spin ranges, captions,
 * tooltips) and then loaded from gSettings, since a list needs its entries before one can be
 * selected. Values go back through the small store routines, which a page calls as commands arrive
 * or from the function it hands to HandlePageMessage. UpdatePageEnabling judges by gSettings and
 * not by the controls, so a changed value has to be stored before it is called.
 */
#include "page_controls.h"

#include <commctrl.h>

#include <array>

#include "alarm_kinds.h"
#include "count.h"
#include "interface_strings.h"
#include "options.h"
#include "resource.h"
#include "text.h"
#include "times_page.h"
#include "tooltip.h"
#include "view_page.h"
#include "wide.h"
#include "window_text.h"

namespace {

// A drop-down list whose entry at index i is the text of slots[i]; the index is the value
// of the field it edits.
struct ListControl {
  int id;
  SharedWord SettingsBlock::*field;
  std::span<const StringSlot> slots;
};

// The order of the slots in these lists is tied to the stored numbers: moving an entry would put
// its text on a different value of settings already saved.
constexpr StringSlot DirectionSlots[] = {StrUp, StrDown};
constexpr StringSlot UntilSlots[] = {StrSetTime, StrInfinite};
constexpr StringSlot ThenSlots[] = {StrStop, StrReverse, StrRepeat, StrNextTime};
constexpr StringSlot WaitSlots[] = {StrAtTimeEnd, StrWhenButtonPressed};
// Built at compile time in the order of AlarmKinds, so entry i carries the name of AlarmKinds[i]
// and the list follows any change to that table.
constexpr std::array<StringSlot, AlarmKindCount> ActionSlots = [] {
  std::array<StringSlot, AlarmKindCount> slots{};
  for (uint32_t i = 0; i < AlarmKindCount; ++i) slots[i] = AlarmKinds[i].slot;
  return slots;
}();
constexpr StringSlot ScalingSlots[] = {StrAutoScale, StrUseFontSize};

constexpr ListControl ListControls[] = {
    {IDC_OPT_COUNT_LIST, &SettingsBlock::CountDirection, DirectionSlots},
    {IDC_OPT_UNTIL_LIST, &SettingsBlock::CountUntil, UntilSlots},
    {IDC_OPT_THEN_LIST, &SettingsBlock::ThenAction, ThenSlots},
    {IDC_OPT_WAIT_LIST, &SettingsBlock::WaitForButton, WaitSlots},
    {IDC_OPT_ACTION_LIST, &SettingsBlock::AlarmAction, ActionSlots},
    {IDC_OPT_SIZE_SCALING_LIST, &SettingsBlock::SizeScaling, ScalingSlots},
};

constexpr FieldBox CheckBoxes[] = {
    {IDC_OPT_QUICKSET_ON_CLICK, &SettingsBlock::QuickSetOnClick},
    {IDC_OPT_QUICKSET_AUTO_START, &SettingsBlock::QuickSetAutoStart},
    {IDC_OPT_AUTO_MINIMISE, &SettingsBlock::AutoMinimise},
    {IDC_OPT_SHOW_TIMEUP_TEXT, &SettingsBlock::ShowTimeUpText},
    {IDC_OPT_FLASH_DISPLAY, &SettingsBlock::FlashDisplay},
    {IDC_OPT_HIDE_BUTTONS, &SettingsBlock::HideButtons},
    {IDC_OPT_REMEMBER_POSITION, &SettingsBlock::RememberPosition},
    {IDC_OPT_SHOW_HEADER, &SettingsBlock::ShowHeader},
    {IDC_OPT_ON_TOP_TIMER, &SettingsBlock::OnTopTimer},
    {IDC_OPT_REMEMBER_TIMES, &SettingsBlock::RememberTimes},
    {IDC_OPT_AUTO_RESET, &SettingsBlock::AutoReset},
    {IDC_OPT_REPEAT_SOUND, &SettingsBlock::RepeatSound},
    {IDC_OPT_ON_TOP_ALARM, &SettingsBlock::OnTopAlarm},
    {IDC_OPT_SHOW_TIMEUP_WINDOW, &SettingsBlock::ShowTimeUpWindow},
    {IDC_OPT_MINIMISE_TO_TRAY, &SettingsBlock::MinimiseToTray},
    {IDC_OPT_AUTO_FREQUENCY, &SettingsBlock::AutoFrequency},
    {IDC_OPT_BIG_TEXT, &SettingsBlock::BigText},
    {IDC_OPT_REV_REV, &SettingsBlock::RevRev},
};

// In 16-bit halves, as every id and limit fits.
struct SpinRange {
  uint16_t first;
  uint16_t count;
  uint16_t lowest;
  uint16_t highest;
};

// The minutes and seconds reach 99 just as the hours do, so 90 minutes can be set with the arrows
// without using the hours field.
constexpr SpinRange PresetSpinRanges[] = {
    {IDC_OPT_DAYS_SPINS, PresetCount, 0, 32},
    {IDC_OPT_HOURS_SPINS, 3 * PresetCount, 0, 99},  // the hours, minutes and seconds of every preset
    {IDC_OPT_MILLI_SPINS, PresetCount, 0, 1535},
};
// The single hours row above covers all three units only while their id runs are adjacent.
// Renumbering the ids so that they part or overlap stops the build here instead of giving spins
// the wrong limits.
static_assert(IDC_OPT_DAYS_SPINS + PresetCount <= IDC_OPT_HOURS_SPINS &&
                  IDC_OPT_MINUTES_SPINS == IDC_OPT_HOURS_SPINS + PresetCount &&
                  IDC_OPT_SECONDS_SPINS == IDC_OPT_MINUTES_SPINS + PresetCount &&
                  IDC_OPT_SECONDS_SPINS + PresetCount <= IDC_OPT_UPDATE_FREQUENCY_SPIN,
              "a spin for each preset's unit, in runs that do not overlap");

constexpr SpinRange FieldSpinRanges[] = {
    {IDC_OPT_UPDATE_FREQUENCY_SPIN, 1, 0, 1000},
    {IDC_OPT_TRANSPARENCY_SPIN, 1, 0, 100},
    {IDC_OPT_REPEAT_INTERVAL_SPIN, 1, 0, 32767},
};

// Gives the same limits to count consecutive ids from first on. They bound what the arrows can
// set; a number typed into the field is not held to them.
void SetSpinRanges(HWND page, const SpinRange& range) {
  for (int i = 0; i < range.count; ++i)
    SendDlgItemMessageW(page, range.first + i, UDM_SETRANGE32, range.lowest, range.highest);
}

void FillList(HWND page, const ListControl& list) {
  HWND control = GetDlgItem(page, list.id);
  if (!control) return;
  // Emptied first so that filling again does not double the entries. This also drops the
  // selection, which LoadPageControls has to set afterwards.
  SendMessageW(control, CB_RESETCONTENT, 0, 0);
  // Inserted at their index, the entries keep this order in a sorted list.
  for (size_t i = 0; i < list.slots.size(); ++i)
    SendUtf8(control, CB_INSERTSTRING, i, InterfaceString(list.slots[i]));
}

}  // namespace

// For an absent control GetDlgItem gives null and EnableWindow merely fails, which lets
// UpdatePageEnabling run through the controls of several pages without asking which page it has.
void EnableDialogControl(HWND dialog, int id, BOOL enable) {
  EnableWindow(GetDlgItem(dialog, id), enable);
}

void ApplyControlCaptions(HWND dialog, std::span<const ControlSlot> table) {
  for (const ControlSlot& pair : table) {
    HWND control = GetDlgItem(dialog, pair.control);
    if (control) SetWindowUtf8(control, InterfaceString(pair.slot));
  }
}

void ApplyControlTooltips(HWND dialog, std::span<const ControlSlot> table) {
  for (const ControlSlot& pair : table)
    if (GetDlgItem(dialog, pair.control))
      AddControlTooltip(gOptions.Tooltips, dialog, pair.control, InterfaceString(pair.slot));
}

void FillPageControls(HWND page) {
  // UpdatePageEnabling does not touch this field, so it does not undo the disabling done here.
  if (gCount.TimeUpTextOverride) EnableDialogControl(page, IDC_OPT_TIMEUP_TEXT, FALSE);
  for (const ListControl& list : ListControls) FillList(page, list);
  // TimesPageProc creates its preset spins before it passes WM_INITDIALOG on, so they exist by
  // now; spins made later would miss these limits.
  for (const SpinRange& range : PresetSpinRanges) SetSpinRanges(page, range);
  ApplyControlCaptions(page, CaptionTexts);
  ApplyControlTooltips(page, TooltipTexts);
  for (const SpinRange& range : FieldSpinRanges) SetSpinRanges(page, range);
  // This can run before the controls are loaded because it reads gSettings. It may also set
  // ShowTimeUpWindow, which the load that follows then shows.
  UpdatePageEnabling(page);
}

void LoadPageControls(HWND page) {
  // An Opacity of 130 shows as 100 - 130 * 100 / 255 = 50, and storing 50 gives (101 - 50) * 255 /
  // 100 = 130 again.
  SetDlgItemInt(page, IDC_OPT_TRANSPARENCY, OpacityToPercent(gSettings.Opacity), FALSE);
  SetDlgItemInt(page, IDC_OPT_REPEAT_INTERVAL, gSettings.RepeatInterval, FALSE);
  SetItemUtf8(page, IDC_OPT_FONT_NAME, gSettings.FontName);
  SetItemUtf8(page, IDC_OPT_TIMEUP_TEXT, gSettings.TimeUpText);
  SetItemUtf8(page, IDC_OPT_HEADER_TEXT, gSettings.HeaderText);
  SetItemUtf8(page, IDC_OPT_ALARM_PATH, gSettings.AlarmPath);
  SetDlgItemInt(page, IDC_OPT_UPDATE_FREQUENCY, gSettings.UpdateFrequency, FALSE);
  // A value outside the list selects nothing (CB_SETCURSEL with an index past the end).
  for (const ListControl& list : ListControls) {
    uint32_t value = gSettings.*list.field;
    SendDlgItemMessageW(page, list.id, CB_SETCURSEL, value < list.slots.size() ? WPARAM(value) : WPARAM(-1), 0);
  }
  LoadPresetFields(page);
  for (const FieldBox& box : CheckBoxes)
    CheckDlgButton(page, box.id, (gSettings.*box.field) != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void UpdatePageEnabling(HWND page) {
  const AlarmKind& action = AlarmKindOf(gSettings.AlarmAction);
  // CountUntil matters only when counting up. A count down is not endless even if the field still
  // holds UntilInfinite, so the Wait and Then lists stay enabled for it.
  const bool endless = gSettings.CountDirection == CountUp && gSettings.CountUntil == UntilInfinite;
  EnableDialogControl(page, IDC_OPT_QUICKSET_AUTO_START, gSettings.QuickSetOnClick != 0);
  EnableDialogControl(page, IDC_OPT_UNTIL_LIST, gSettings.CountDirection == CountUp);
  EnableDialogControl(page, IDC_OPT_WAIT_LIST, !endless);
  EnableDialogControl(page, IDC_OPT_THEN_LIST, !endless);
  EnableDialogControl(page, IDC_OPT_ALARM_PATH, action.UsesPath);
  EnableDialogControl(page, IDC_OPT_CHANGE_ALARM, action.UsesPath);
  EnableDialogControl(page, IDC_OPT_REPEAT_SOUND, action.IsSound);
  EnableDialogControl(page, IDC_OPT_REPEAT_INTERVAL, action.IsSound);
  EnableDialogControl(page, IDC_OPT_TEST_ALARM, action.Testable);
  EnableDialogControl(page, IDC_OPT_HEADER_TEXT, gSettings.ShowHeader != 0);
  EnableDialogControl(page, IDC_OPT_UPDATE_FREQUENCY, gSettings.AutoFrequency == 0);
  // Waiting for a button press always shows the time-up window.
  if (gSettings.WaitForButton == 1) {
    // The setting is changed along with the box, and its earlier value is not kept: when
    // WaitForButton later leaves 1, the box is enabled again but stays ticked.
    gSettings.ShowTimeUpWindow = 1;
    CheckDlgButton(page, IDC_OPT_SHOW_TIMEUP_WINDOW, BST_CHECKED);
  }
  EnableDialogControl(page, IDC_OPT_SHOW_TIMEUP_WINDOW, gSettings.WaitForButton != 1);
}

void StoreListSelection(HWND page, int id, SharedWord& field) {
  HWND list = GetDlgItem(page, id);
  if (!list) return;
  LRESULT selection = SendMessageW(list, CB_GETCURSEL, 0, 0);
  if (selection != CB_ERR) field = uint32_t(selection);
}

void StoreCheckBox(HWND page, int id, SharedWord& field) {
  // IsDlgButtonChecked gives 0 for a missing box too, so without the test a page that lacks it
  // would clear the setting.
  if (GetDlgItem(page, id)) field = IsDlgButtonChecked(page, id) == BST_CHECKED ? 1 : 0;
}

uint32_t ReadFieldNumber(HWND page, int id) {
  BOOL ok = FALSE;
  // The call also fails for a number too large for a UINT, which therefore reads as 0 just as an
  // empty field does.
  UINT number = GetDlgItemInt(page, id, &ok, FALSE);
  return ok ? number : 0;
}

INT_PTR HandlePageMessage(HWND page, UINT message, LPARAM lParam, bool reloads, void (*store)(HWND)) {
  switch (message) {
    case WM_INITDIALOG:
      FillPageControls(page);
      LoadPageControls(page);
      return TRUE;
    case WM_NOTIFY:
      switch (reinterpret_cast<NMHDR*>(lParam)->code) {
        case PSN_SETACTIVE:
          // Picks up settings changed while another page was in front. With reloads off, the page
          // goes on showing what its controls last held.
          if (reloads) LoadPageControls(page);
          // The sheet takes its answer from DWLP_MSGRESULT, where 0 accepts the activation;
          // returning TRUE only says that the message was handled.
          SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
          return TRUE;
        // Sent on a change of tab and on OK, but not on Cancel. What only store collects is
        // therefore lost for the current page on Cancel, while pages already left have stored
        // theirs.
        case PSN_KILLACTIVE:
          store(page);
          SetWindowLongPtrW(page, DWLP_MSGRESULT, FALSE);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}
