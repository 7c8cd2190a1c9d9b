// Resource ids of Quib, shared by the .rc files and the code. No number is written twice.
#pragma once

// ---- Icons, question box, version, built-in strings ----
#include "question_box_ids.h"
#define QUIB_ICON QUESTION_BOX_ICON  // the program's icon (window, tray, question box, About box)
#define QUIB_ICON_SECOND 501  // the second icon of the About box
// Built-in strings file (Strings.txt): resource 8888 of the custom type 8888.
#define IDR_BUILTIN_STRINGS 8888
#define RT_BUILTIN_STRINGS 8888


// ---- Main window: buttons and commands ----
#ifndef RC_INVOKED
// Command ids of the main window (the low word of WM_COMMAND's wParam). The buttons carry
// the ids of their commands as control ids.
namespace Command {
enum : int {
  StartStop = 1001,
  Reset = 1002,
  Options = 1003,
  Help = 1004,
  About = 1005,
  Reverse = 1007,
  SyncFirst = 1009,  // Sync: 1009 to 1012
  SyncLast = 1012,
  ToggleHideButtons = 2005,
  ToggleFullScreen = 2007,
  ToggleOnTop = 2008,
  ToggleMute = 2009,
  TerminateSound = 2010,
  ToggleTransparent = 2011,
  Exit = 2012,
  SetResolutionFirst = 2013,  // No Seconds, Seconds, Deci-, Centi-, Milli-Seconds
  SetResolutionLast = 2017,
  SelectPresetFirst = 2020,  // presets One, Two, Three
  SelectPresetLast = 2022,
  SetDaysDisplayFirst = 2023,  // No Days, If Big, Always
  SetDaysDisplayLast = 2025,
  SetSizeSmall = 2040,
  SetSizeMedium = 2041,
  SetSizeLarge = 2042,
  DoAlarmAction = 2100,
};
}
// The tray icon's callback message (the first private message number plus 5).
constexpr unsigned TrayNotify = 0x0400 + 5;
#endif


// ---- Options sheet and About box ----


// ---- Quick-set window and context menu ----

#define IDD_QUICKSET 1006        // the quick-set window's dialog template
#define IDC_QUICKSET_FIRST 1200  // a duration button's id is this plus its minutes
