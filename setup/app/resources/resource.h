// Resource ids of Setup, shared by its .rc file and its code.
#pragma once
#include "common/question_box_ids.h"

// Dialogs
#define IDD_QUESTION_BOX QUESTION_BOX_DIALOG
#define IDD_INSTALLER 100
#define IDD_SWITCHES 101

// Icons
#define IDI_SETUP QUESTION_BOX_ICON  // the program icon, also shown by the question box
#define IDI_REMOVE 502

// Question box controls (the buttons are IDOK 1 and IDCANCEL 2)
#define IDC_QUESTION_TEXT QUESTION_BOX_MESSAGE

// Installer window controls
#define IDC_INSTALL 1
#define IDC_CANCEL 2
#define IDC_ABOUT 3
#define IDC_FOLDER 13
#define IDC_AGREE 15
#define IDC_CHOOSE 16
#define IDC_RUN_PROGRAM 18
#define IDC_LINK_PROGRAM 19
#define IDC_VIEW_README 20
#define IDC_LINK_README 21
#define IDC_LINK_UNINSTALL 22
#define IDC_LINK_DESKTOP 23
#define IDC_LINK_QUICK_LAUNCH 24
#define IDC_LICENCE 30
#define IDC_INSTALL_MODE 1000
#define IDC_INFORMATION 1001
#define IDC_PROGRAM_NAME 1002
#define IDC_PURPOSE 1003
#define IDC_SCOPE 1004
#define IDC_VERSION 3002
#define IDC_ADMIN_INSTALL 3003

// Switches box controls (the button is IDOK 1)
#define IDC_SWITCHES_TEXT 4001

// Version block
#define SETUP_VERSION_TEXT "0.89"
#define SETUP_VERSION_DIGITS 0, 89, 0, 0
