// The context menu: built afresh from the current state each time it opens, shown at the
// pointer and destroyed again. A chosen entry reaches the main window as WM_COMMAND.
#include "context_menu.h"

#include <span>

#include "count.h"
#include "interface_strings.h"
#include "string_slots.h"
#include "settings.h"
#include "time_text.h"
#include "alarm.h"
#include "resource.h"
#include "main_window.h"
#include "platform.h"
#include "folders.h"
#include "text.h"
#include "wide.h"
#include "window_text.h"

namespace {

void AppendEntry(HMENU menu, UINT id, const char* text, bool checked) {
  AppendMenuUtf8(menu, MF_STRING | (checked ? MF_CHECKED : MF_UNCHECKED), id, text);
}

void AppendSubMenu(HMENU menu, HMENU subMenu, const char* text) {
  AppendMenuUtf8(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(subMenu), text);
}

// The choices of the sub-menus, one command id each, in the order of their ids.
constexpr StringSlot SizeSlots[] = {StrSizeSmall, StrSizeMedium, StrSizeLarge};
constexpr StringSlot ResolutionSlots[] = {StrNoSeconds, StrSeconds, StrDeciSeconds, StrCentiSeconds, StrMilliSeconds};
constexpr StringSlot DaysSlots[] = {StrNoDays, StrIfBig, StrAlways};
template <size_t Count>
constexpr bool OneCommandEach(int first, int last, const StringSlot (&)[Count]) {
  return last - first + 1 == static_cast<int>(Count);
}
static_assert(OneCommandEach(Command::SetSizeSmall, Command::SetSizeLarge, SizeSlots));
static_assert(OneCommandEach(Command::SetResolutionFirst, Command::SetResolutionLast, ResolutionSlots));
static_assert(OneCommandEach(Command::SetDaysDisplayFirst, Command::SetDaysDisplayLast, DaysSlots));
static_assert(Command::SelectPresetLast - Command::SelectPresetFirst + 1 == PresetCount, "one command a preset");

// What AppendChoices checks for a menu that marks none of its entries.
constexpr uint32_t NoChoice = 0xFFFFFFFF;

// Entries whose ids run on from first, texts from the given slots, checked where the
// field equals the entry's place in the list.
void AppendChoices(HMENU menu, UINT first, std::span<const StringSlot> slots, uint32_t field) {
  for (uint32_t i = 0; i < slots.size(); i++) AppendEntry(menu, first + i, InterfaceString(slots[i]), field == i);
}

HMENU BuildSizeMenu() {
  HMENU menu = CreatePopupMenu();
  if (!gWindow.FullScreen) AppendChoices(menu, Command::SetSizeSmall, SizeSlots, NoChoice);  // never checked
  AppendEntry(menu, Command::ToggleFullScreen, InterfaceString(StrFullScreen), gWindow.FullScreen != 0);
  return menu;
}

HMENU BuildPresetMenu() {
  HMENU menu = CreatePopupMenu();
  char text[64];
  for (uint32_t i = 0; i < PresetCount; i++) {
    FormatTime(SelectorTime(i), text);
    AppendEntry(menu, Command::SelectPresetFirst + i, text, gSettings.TimeSelector == i);
  }
  return menu;
}

HMENU BuildResolutionMenu() {
  HMENU menu = CreatePopupMenu();
  AppendChoices(menu, Command::SetResolutionFirst, ResolutionSlots, gSettings.Resolution);
  return menu;
}

// A language file's path: the program folder and its name, or the pattern of the names.
constexpr uint32_t LanguagePathWidth = PathWidth + 16;

// The n-th file (1 first) "Strings.<locale name>.txt" beside the program into found, its
// path into path (LanguagePathWidth bytes).
bool FindLanguageFile(uint32_t n, WIN32_FIND_DATAW* found, char* path) {
  uint32_t folder = CopyText(gFolders.Program, path);
  AppendText(path, "Strings.?*.txt");
  HANDLE search = FindFirstFileW(Wide(path), found);
  if (search == INVALID_HANDLE_VALUE) return false;
  bool more = true;
  // "Strings.txt" itself is no language; nor is a name too long for a locale name.
  for (uint32_t seen = 0; more; more = FindNextFileW(search, found) != FALSE) {
    uint32_t length = static_cast<uint32_t>(lstrlenW(found->cFileName));
    if (length > 12 && length < 12 + LOCALE_NAME_MAX_LENGTH && ++seen == n) break;
  }
  FindClose(search);
  Narrow(found->cFileName, path + folder, PathWidth - folder);
  return more;
}

// An entry of the language sub-menu, checked when its strings are the ones in use.
void AppendLanguage(HMENU menu, uint32_t n, const wchar_t* name, const char* path) {
  AppendMenuW(menu, MF_STRING | (InterfaceStringsFrom(path) ? MF_CHECKED : MF_UNCHECKED), Command::SelectLanguageFirst + n,
              name);
}

// English first, then every language beside the program, each named in its own language
// (by its locale name where Windows does not know it); the one in use is checked.
HMENU BuildLanguageMenu() {
  HMENU menu = CreatePopupMenu();
  AppendLanguage(menu, 0, L"English", nullptr);
  WIN32_FIND_DATAW found;
  char path[LanguagePathWidth];
  for (uint32_t n = 1; Command::SelectLanguageFirst + n <= Command::SelectLanguageLast && FindLanguageFile(n, &found, path);
       ++n) {
    wchar_t* tag = found.cFileName + 8;  // after "Strings."
    tag[lstrlenW(tag) - 4] = 0;          // before ".txt"
    wchar_t name[LOCALE_NAME_MAX_LENGTH];
    if (GetLocaleInfoEx(tag, LOCALE_SNATIVELANGUAGENAME, name, LOCALE_NAME_MAX_LENGTH) == 0)
      lstrcpynW(name, tag, LOCALE_NAME_MAX_LENGTH);
    CharUpperBuffW(name, 1);
    AppendLanguage(menu, n, name, path);
  }
  return menu;
}

HMENU BuildDaysMenu() {
  HMENU menu = CreatePopupMenu();
  AppendChoices(menu, Command::SetDaysDisplayFirst, DaysSlots, gSettings.DaysDisplay);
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
  AppendEntry(menu, Command::About, AboutCaption, false);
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
  AppendSubMenu(menu, BuildLanguageMenu(), InterfaceString(StrLanguage));
  if (gWindow.State == WindowInTray || gSettings.HideButtons) AppendButtonCommands(menu);
  return menu;
}

void SelectLanguage(uint32_t index) {
  WIN32_FIND_DATAW found;
  char path[LanguagePathWidth];
  if (index == 0) SwitchLanguage(nullptr);
  else if (FindLanguageFile(index, &found, path)) SwitchLanguage(path);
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
