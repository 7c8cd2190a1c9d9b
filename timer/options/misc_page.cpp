/*
 * Handles the options page with the general check boxes, the update frequency, the help button and
 * the reset. Most boxes are tied to their settings by a table and stored together when the page is
 * left; two are stored on the click, because other controls are enabled or disabled by them at
 * once. A reset goes the other way, from the default settings into the controls.
 */
#include "misc_page.h"

#include "interface_strings.h"
#include "options.h"
#include "page_controls.h"
#include "question_box.h"
#include "resource.h"
#include "settings.h"

namespace {

// The boxes written when the page is left ("Two Click QuickSet" is also written on click;
// "Auto" only on click).
constexpr FieldBox LeavingBoxes[] = {
    {IDC_OPT_QUICKSET_ON_CLICK, &SettingsBlock::QuickSetOnClick},
    {IDC_OPT_QUICKSET_AUTO_START, &SettingsBlock::QuickSetAutoStart},
    {IDC_OPT_AUTO_MINIMISE, &SettingsBlock::AutoMinimise},
    {IDC_OPT_AUTO_RESET, &SettingsBlock::AutoReset},
    {IDC_OPT_REMEMBER_POSITION, &SettingsBlock::RememberPosition},
    {IDC_OPT_MINIMISE_TO_TRAY, &SettingsBlock::MinimiseToTray},
    {IDC_OPT_ON_TOP_ALARM, &SettingsBlock::OnTopAlarm},
    {IDC_OPT_REMEMBER_TIMES, &SettingsBlock::RememberTimes},
    {IDC_OPT_ON_TOP_TIMER, &SettingsBlock::OnTopTimer},
    {IDC_OPT_FLASH_DISPLAY, &SettingsBlock::FlashDisplay},
    {IDC_OPT_HIDE_BUTTONS, &SettingsBlock::HideButtons},
    {IDC_OPT_BIG_TEXT, &SettingsBlock::BigText},
    {IDC_OPT_REV_REV, &SettingsBlock::RevRev},
};

void StoreMiscPage(HWND page) {
  gSettings.UpdateFrequency = ReadFieldNumber(page, IDC_OPT_UPDATE_FREQUENCY);
  // box.field is a pointer to a member, so one loop serves all the boxes; a new one needs only a
  // row in LeavingBoxes.
  for (const FieldBox& box : LeavingBoxes) StoreCheckBox(page, box.id, gSettings.*box.field);
}

// Puts every setting back to its defaults once the user confirms.
void OnResetSettings(HWND page) {
  Question question;
  question.text = InterfaceString(StrResetQuestion);
  question.firstButton = InterfaceString(StrResetYes);
  question.secondButton = InterfaceString(StrResetNo);
  question.mode = LargeMessageMode;
  // Any answer but the first button leaves the settings as they are.
  if (AskQuestion(gOptions.Owner, question) != FirstButtonAnswer) return;
  ApplyDefaults();
  // Must follow ApplyDefaults: controls still showing the old values would be stored over the
  // defaults when the page is left.
  LoadPageControls(page);
  UpdatePageEnabling(page);
  InvalidateRect(gOptions.Owner, nullptr, TRUE);
  InvalidateRect(page, nullptr, TRUE);
}

void OnMiscCommand(HWND page, int id) {
  switch (id) {
    case IDC_OPT_QUICKSET_ON_CLICK:
      // Stored before UpdatePageEnabling, so that the enabling goes by the new state.
      StoreCheckBox(page, id, gSettings.QuickSetOnClick);
      UpdatePageEnabling(page);
      break;
    case IDC_OPT_AUTO_FREQUENCY:
      StoreCheckBox(page, id, gSettings.AutoFrequency);
      UpdatePageEnabling(page);
      break;
    case IDC_OPT_HELP: OpenReadMe(); break;
    case IDC_OPT_RESET: OnResetSettings(page); break;
  }
}

}  // namespace

INT_PTR CALLBACK MiscPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    // Other notifications, such as those of the edit field while typing, are taken as handled
    // without any action.
    if (HIWORD(wParam) == BN_CLICKED) OnMiscCommand(page, LOWORD(wParam));
    return TRUE;
  }
  // No other page changes this page's fields, so it is not reloaded when shown again.
  return HandlePageMessage(page, message, lParam, false, StoreMiscPage);
}
