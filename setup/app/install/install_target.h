// What an install is to do, as the installer window or a silent run decided it: where the
// files go (InstallTarget) and what follows them (InstallChoices). Made once, then passed
// to the install run.
#pragma once
#include "bounded_text.h"

struct InstallTarget {
  char Folder[PathSize];       // ends in a backslash
  char ProgramFile[PathSize];  // the folder, the program name and ".exe"
  char ReadMeFile[PathSize];   // the folder and "ReadMe.htm"
  bool Extract;                // Extract mode: the files beside Setup, nothing recorded
  bool AllUsers;               // scope "Install for all users": the common Start menu
};

// The target of an install of programName into folder (without a trailing backslash).
InstallTarget MakeInstallTarget(const char* programName, const char* folder, bool extract, bool allUsers);

// The choices of an install: from the installer window, or the defaults in a silent run.
struct InstallChoices {
  bool ProgramLink;      // Start-menu "Program" link, and with it:
  bool ReadMeLink;       //   the "ReadMe" link
  bool UninstallLink;    //   the "Remove" link
  bool DesktopLink;
  bool QuickLaunchLink;
  bool RunProgram;
  bool ViewReadMe;
};

// The choices the installer window starts with, which a silent run takes: the "Program"
// link, and the "Remove" link for an install that is not the machine's.
InstallChoices DefaultInstallChoices(bool machineScope);
