// Setup's one process-wide state record and the operations of its two modes.
#pragma once
#include <windows.h>
#include <cstdint>
#include "report.h"
#include "setup/format/command_line.h"
#include "setup/format/package.h"

constexpr uint32_t PathSize = 600;

// The choices of an install: from the installer window, or the package's defaults in a
// silent run.
struct InstallChoices {
  bool ProgramLink;      // Start-menu "Program" link, and with it:
  bool ReadMeLink;       //   the "ReadMe" link
  bool UninstallLink;    //   the "Remove" link
  bool DesktopLink;
  bool QuickLaunchLink;
  bool RunProgram;
  bool ViewReadMe;
};

struct SetupState {
  HINSTANCE Instance;
  SetupCommand Command;  // the command line, read once at start-up
  uint32_t HasAdminRights;
  // The install is the machine's: the program files folder, the common catalog folder and
  // the machine's uninstall entry. Clear for an install for the current user only (without
  // administrator rights, with /CURRENTUSER, or the uninstall of such an install).
  uint32_t MachineScope;
  uint32_t IsNtFamily;
  uint32_t ExtractMode;
  uint32_t NewerCatalog;
  char SetupFolder[PathSize];  // ends in a backslash
  char SetupFile[PathSize];    // the running program's own file
  HANDLE PackageFile;
  HANDLE CatalogFile;
  HANDLE RunLogFile;  // the /LOG= file, or INVALID_HANDLE_VALUE
  PackageInfo Package;
  char BaseFolder[PathSize];
  char InstallFolder[PathSize];
  char CatalogFolder[PathSize];    // without a trailing backslash
  char SetupCopyFile[PathSize];    // Setup's copy in the catalog folder, set by RunInstall
  char ProgramFile[PathSize];
  char ReadMeFile[PathSize];
  char InformationText[PathSize];
  uint8_t* TransferBuffer;
  uint32_t InstalledVersion;  // valid when KeyInCatalog is set
  uint32_t KeyInCatalog;
  uint32_t AllUsers;          // scope "Install for all users" chosen
  uint32_t ExitCode;          // a SetupExit or SetupError code (report.h); returned when Setup ends
};

extern SetupState State;

// Install mode
void PrepareInstall();
// Runs the install; returns the notice text for the end (Install Complete or what failed).
void RunInstall(char* notice);
// The install run and the steps after it (View ReadMe, Run Program, shortcuts, the closing
// notice), for the installer window (owner) and a silent run (no owner). The install
// folder, ExtractMode, the program file and the ReadMe file are set.
void InstallAndFinish(const InstallChoices& choices, HWND owner);
// The choices the installer window starts with, which a silent run takes.
InstallChoices DefaultInstallChoices();
// The silent install: the package's defaults and the command line's folder and scope.
void RunSilentInstall();
void EmptyFolder(const char* folder);

// Uninstall mode: removes the package of key (the last four characters of the uninstall
// argument).
void RunUninstall(const char* key);

// The installer window; returns when it closes.
void ShowInstallerWindow();

// Shortcuts
void CreateShortcuts(const InstallChoices& choices);
void RemoveShortcuts(const char* programName);

// Ends Setup at once with code, ExitAbandoned unless told (the second button of a question
// that means abandon), and writes the code to the log.
[[noreturn]] void EndSetup(uint32_t code = ExitAbandoned);
