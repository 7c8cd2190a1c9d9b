// The context menu: built afresh from the current state each time it opens, shown at the
// pointer and destroyed again. A chosen entry reaches the main window as WM_COMMAND.
#include "context_menu.h"

#include "count.h"
#include "interface_strings.h"
#include "string_slots.h"
#include "settings.h"
#include "time_text.h"
#include "alarm.h"
#include "resource.h"
#include "main_window.h"
#include "platform.h"
#include "window_text.h"

namespace {

void AppendEntry(HMENU menu, UINT id, const char* text, bool checked) {
  AppendMenuUtf8(menu, MF_STRING | (checked ? MF_CHECKED : MF_UNCHECKED), id, text);
}

void AppendSubMenu(HMENU menu, HMENU subMenu, const char* text) {
  AppendMenuUtf8(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(subMenu), text);
}

// Entries whose ids run on from first, texts from the given slots, checked where the
// field equals the entry's place in the list.
void AppendChoices(HMENU menu, UINT first, const StringSlot* slots, uint32_t count, uint32_t field) {
  for (uint32_t i = 0; i < count; i++) AppendEntry(menu, first + i, InterfaceString(slots[i]), field == i);
}

HMENU BuildSizeMenu() {
  HMENU menu = CreatePopupMenu();
  if (!gWindow.FullScreen) {
    static const StringSlot slots[] = {StrSizeSmall, StrSizeMedium, StrSizeLarge};
    AppendChoices(menu, Command::SetSizeSmall, slots, 3, 3);  // never checked
  }
  AppendEntry(menu, Command::ToggleFullScreen, InterfaceString(StrFullScreen), gWindow.FullScreen != 0);
  return menu;
}

HMENU BuildPresetMenu() {
  HMENU menu = CreatePopupMenu();
  const uint32_t presets[] = {gSettings.PresetOne, gSettings.PresetTwo, gSettings.PresetThree};
  char text[64];
  for (uint32_t i = 0; i < 3; i++) {
    FormatTime(presets[i], text);
    AppendEntry(menu, Command::SelectPresetFirst + i, text, gSettings.TimeSelector == i);
  }
  return menu;
}

HMENU BuildResolutionMenu() {
  HMENU menu = CreatePopupMenu();
  static const StringSlot slots[] = {StrNoSeconds, StrSeconds, StrDeciSeconds, StrCentiSeconds, StrMilliSeconds};
  AppendChoices(menu, Command::SetResolutionFirst, slots, 5, gSettings.Resolution);
  return menu;
}

HMENU BuildDaysMenu() {
  HMENU menu = CreatePopupMenu();
  static const StringSlot slots[] = {StrNoDays, StrIfBig, StrAlways};
  AppendChoices(menu, Command::SetDaysDisplayFirst, slots, 3, gSettings.DaysDisplay);
  return menu;
}

// The button commands, offered when the buttons may be out of reach.
void AppendButtonCommands(HMENU menu) {
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendEntry(menu, Command::StartStop, InterfaceString(gCount.Running || gCount.TimeUpPending ? StrStop : StrStart), false);
  AppendEntry(menu, Command::Reset, InterfaceString(StrReset), false);
  AppendEntry(menu, Command::Exit, InterfaceString(StrExit), false);
}

}  // namespace

HMENU BuildContextMenu() {
  const bool normal = gWindow.State == WindowNormal;
  HMENU menu = CreatePopupMenu();
  AppendEntry(menu, Command::Help, InterfaceString(StrHelp), false);
  AppendEntry(menu, Command::About, "About", false);
  if (normal && !gWindow.FullScreen) AppendEntry(menu, Command::ToggleOnTop, InterfaceString(StrOnTop), gSettings.OnTopTimer == 1);
  if (normal) AppendSubMenu(menu, BuildSizeMenu(), InterfaceString(StrSize));
  AppendEntry(menu, Command::ToggleMute, InterfaceString(StrMute), gSettings.Mute == 1);
  AppendEntry(menu, Command::ToggleHideButtons, InterfaceString(StrHideButtons), gSettings.HideButtons == 1);
  AppendSubMenu(menu, BuildPresetMenu(), InterfaceString(StrSetTime));
  AppendSubMenu(menu, BuildResolutionMenu(), InterfaceString(StrSeconds));
  AppendSubMenu(menu, BuildDaysMenu(), InterfaceString(StrDays));
  if (gCount.Running) AppendEntry(menu, Command::SyncFirst, InterfaceString(StrSync), false);
  AppendEntry(menu, Command::Reverse, DirectionCaption(), false);
  if (gSettings.TransparencySupported)
    AppendEntry(menu, Command::ToggleTransparent, InterfaceString(StrTransparent), gSettings.Transparent == 1);
  if (gAlarm.SoundWindow.load() != nullptr) AppendEntry(menu, Command::TerminateSound, InterfaceString(StrTerminateSound), false);
  AppendEntry(menu, Command::Options, InterfaceString(StrOptions), false);
  if (gWindow.State == WindowInTray || gSettings.HideButtons) AppendButtonCommands(menu);
  return menu;
}

void OnRightButtonUp(HWND window) {
  HMENU menu = BuildContextMenu();
  POINT pointer{};
  GetCursorPos(&pointer);
  // As the foreground window the owner closes the menu when the user clicks elsewhere,
  // also when the menu was opened from the tray icon.
  SetForegroundWindow(window);
  TrackPopupMenuEx(menu, TPM_RIGHTALIGN, pointer.x, pointer.y, window, nullptr);
  // The shell's known quirk: without a message after it, a menu opened from the tray may
  // not open a second time.
  PostMessageW(window, WM_NULL, 0, 0);
  DestroyMenu(menu);  // destroys the sub-menus with it
}
