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
  SelectPresetFirst = 2020,  // one a preset: One, Two, Three
  SelectPresetLast = 2022,
  SetDaysDisplayFirst = 2023,  // No Days, If Big, Always
  SetDaysDisplayLast = 2025,
  SetSizeSmall = 2040,
  SetSizeMedium = 2041,
  SetSizeLarge = 2042,
  DoAlarmAction = 2100,
  SelectLanguageFirst = 2200,  // English (the built-in strings), then the files beside the program
  SelectLanguageLast = 2231,
  TellTimeUp = 2101,         // count thread: a time-up that waits for the user's answer
  TellPassingTimeUp = 2102,  // count thread: a time-up the count went on from, or answered itself
};
}
// The tray icon's callback message (the first private message number plus 5).
constexpr unsigned TrayNotify = 0x0400 + 5;
// The count thread's word to the main window that the time text changed.
constexpr unsigned TimeTextChangedMessage = 0x0400 + 6;
#endif


// ---- Options sheet and About box ----
// Page templates; each template's caption is its tab's text.
#define IDD_ACTIONS_PAGE 1027
#define IDD_TIMES_PAGE 1010
#define IDD_VIEW_PAGE 1003
#define IDD_MISC_PAGE 1007
#define IDD_ABOUT_BOX 1025

// Check boxes (Misc, Actions and View pages).
#define IDC_OPT_QUICKSET_ON_CLICK 1001
#define IDC_OPT_QUICKSET_AUTO_START 1002
#define IDC_OPT_AUTO_MINIMISE 1003
#define IDC_OPT_SHOW_TIMEUP_TEXT 1004
#define IDC_OPT_FLASH_DISPLAY 1005
#define IDC_OPT_HIDE_BUTTONS 1006
#define IDC_OPT_REMEMBER_POSITION 1007
#define IDC_OPT_SHOW_HEADER 1008
#define IDC_OPT_ON_TOP_TIMER 1009
#define IDC_OPT_REMEMBER_TIMES 1010
#define IDC_OPT_AUTO_RESET 1011
#define IDC_OPT_REPEAT_SOUND 1012
#define IDC_OPT_ON_TOP_ALARM 1013
#define IDC_OPT_SHOW_TIMEUP_WINDOW 1017
#define IDC_OPT_MINIMISE_TO_TRAY 1018
#define IDC_OPT_AUTO_FREQUENCY 5002
#define IDC_OPT_BIG_TEXT 5003
#define IDC_OPT_REV_REV 5004

// Labels and group boxes.
#define IDC_OPT_MILLI_LABEL 1029
#define IDC_OPT_COUNT_LABEL 1037
#define IDC_OPT_UNTIL_LABEL 1038
#define IDC_OPT_PATTERN_GROUP 1039
#define IDC_OPT_ACTION_GROUP 1040
#define IDC_OPT_TEXT_GROUP 1041
#define IDC_OPT_ACTION_LABEL 1042
#define IDC_OPT_ONE_LABEL 1043
#define IDC_OPT_TWO_LABEL 1044
#define IDC_OPT_THREE_LABEL 1045
#define IDC_OPT_DAYS_LABEL 1046
#define IDC_OPT_HOURS_LABEL 1047
#define IDC_OPT_MINUTES_LABEL 1048
#define IDC_OPT_SECONDS_LABEL 1049
#define IDC_OPT_UPDATE_GROUP 1050
#define IDC_OPT_FONT_LABEL 1052
#define IDC_OPT_TEXT_COLOUR_LABEL 1053
#define IDC_OPT_BACK_COLOUR_LABEL 1054
#define IDC_OPT_TRANSPARENCY_LABEL 1055
#define IDC_OPT_MILLISECONDS_LABEL 1056
#define IDC_OPT_AND_THEN_LABEL 5000
#define IDC_OPT_TIME_SIZE_LABEL 5001

// Actions page.
#define IDC_OPT_COUNT_LIST 4004
#define IDC_OPT_WAIT_LIST 4005
#define IDC_OPT_ACTION_LIST 4007
#define IDC_OPT_ALARM_PATH 4008
#define IDC_OPT_THEN_LIST 4010
#define IDC_OPT_UNTIL_LIST 4013
#define IDC_OPT_TEST_ALARM 1015
#define IDC_OPT_CHANGE_ALARM 1016
#define IDC_OPT_REPEAT_INTERVAL 1061
#define IDC_OPT_REPEAT_INTERVAL_SPIN 1028

// Times page: preset r (0 to 2) has the fields first + r, first + 3 + r, ... first + 12 + r
// (its days, hours, minutes, seconds and milliseconds); the spins go with them.
#define IDC_OPT_PRESET_FIELDS 3000
#define IDC_OPT_DAYS_SPINS 3030
#define IDC_OPT_HOURS_SPINS 3033
#define IDC_OPT_MINUTES_SPINS 3036
#define IDC_OPT_SECONDS_SPINS 3039
#define IDC_OPT_MILLI_SPINS 3044

// Misc page.
#define IDC_OPT_HELP 9
#define IDC_OPT_RESET 1057
#define IDC_OPT_UPDATE_FREQUENCY 4011
#define IDC_OPT_UPDATE_FREQUENCY_SPIN 3043

// View page.
#define IDC_OPT_FONT_NAME 1026
#define IDC_OPT_FONT_CHANGE 1058
#define IDC_OPT_TEXT_COLOUR_CHANGE 1059
#define IDC_OPT_BACK_COLOUR_CHANGE 1060
#define IDC_OPT_TRANSPARENCY 1062
#define IDC_OPT_TRANSPARENCY_SPIN 1020
#define IDC_OPT_SIZE_SCALING_LIST 1063
#define IDC_OPT_TIMEUP_TEXT 4006
#define IDC_OPT_HEADER_TEXT 4009

// Ids that the pages' text tables name but no page template has: their pairs find no
// control and change nothing.
#define IDC_OPT_SET_TIMES_CAPTION 1019
#define IDC_OPT_VIEW_CAPTION 1051
#define IDC_OPT_MILLI_TOOLTIP 4012

// About box.
#define IDC_ABOUT_OPEN_DIRS 3
#define IDC_ABOUT_SUPPORT_ADDRESS 850
#define IDC_ABOUT_WEB_SITE 851
#define IDC_ABOUT_EMAIL_US 1000
#define IDC_ABOUT_GO_TO_SITE 1002
#define IDC_ABOUT_PAGE_LIST 1003
#define IDC_ABOUT_PAGE_TEXT 1015


// ---- Quick-set window and context menu ----

#define IDD_QUICKSET 1006        // the quick-set window's dialog template
#define IDC_QUICKSET_FIRST 1200  // a duration button's id is this plus its minutes
