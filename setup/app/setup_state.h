// Setup's one process-wide state record and the operations of its two modes.
#pragma once
#include <windows.h>
#include <cstdint>
#include "setup/format/package.h"

constexpr uint32_t PathSize = 600;

struct SetupState {
  HINSTANCE Instance;
  uint32_t HasAdminRights;
  uint32_t IsNtFamily;
  uint32_t ExtractMode;
  uint32_t NewerCatalog;
  char SetupFolder[PathSize];  // ends in a backslash
  char SetupFile[PathSize];    // the running program's own file
  HANDLE PackageFile;
  HANDLE CatalogFile;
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
// Closes the catalog (an install that ends before RunInstall has written nothing else).
void DiscardTemporaryFiles();
void EmptyFolder(const char* folder);

// Uninstall mode
void RunUninstall(const char* argument);

// The installer window; returns when it closes.
void ShowInstallerWindow();

// Shortcuts
void CreateShortcuts(HWND window);
void RemoveShortcuts(const char* programName);

// Ends Setup at once with ExitAbandoned (the second button of a question that means abandon).
[[noreturn]] void EndSetup();
