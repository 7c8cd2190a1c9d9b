// Setup's run as start-up finds it: the program, its command line, its rights, its own
// file and folder, the /LOG= file and the exit code. main.cpp alone fills it (gSession);
// every other part of Setup gets it as a const argument.
#pragma once
#include <windows.h>
#include <cstdint>
#include "bounded_text.h"
#include "setup/format/command_line.h"

// The longest command line Setup takes, in bytes of UTF-8 with the terminator.
constexpr uint32_t CommandLineSize = 8192;

struct SetupSession {
  HINSTANCE Instance;
  char CommandLine[CommandLineSize];  // the process's command line in UTF-8 (empty when too long)
  SetupCommand Command;  // the command line, read once at start-up
  bool HasAdminRights;  // Setup calls the wide functions, so Windows is always of the NT family
  // The install is the machine's: the program files folder, the common catalog folder and
  // the machine's uninstall entry. Clear for an install for the current user only (without
  // administrator rights, with /CURRENTUSER, or the uninstall of such an install).
  bool MachineScope;
  char SetupFolder[PathSize];  // ends in a backslash
  char SetupFile[PathSize];    // the running program's own file
  uint32_t ExitCode;           // a SetupExit or SetupError code (report.h); returned when Setup ends
};
