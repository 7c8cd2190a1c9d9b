// Setup's command line. Arguments are separated by spaces or tabs; a double-quoted part
// keeps its spaces and loses its quotes; a line with an odd number of double quotes counts
// as having no arguments, unless it holds /S: a silent run never waits in a window, so
// such a line is refused. The first argument, the program's path, is passed over.
//
//   (none)           install, with the installer window
//   /S               silent: no window and no question (install or uninstall); also
//                    /SILENT and /VERYSILENT, as administrators type them from habit
//   /D=folder        install folder; unquoted the last argument, spaces allowed; quoted
//                    ("/D=folder" or /D="folder") an argument like any other
//   /ALLUSERS        install for all users (machine-wide, with the common Start menu)
//   /CURRENTUSER     install for the current user only
//   /LOG=file        write a plain-text log of the run
//   /NORESTART       accepted; Setup never restarts Windows
//   /NOCLOSEAPPLICATIONS  a timer running from the install folder is left running
//                    (install or uninstall): its files stay in use
//   /?               show the list of switches
//   /KEY or \KEY     uninstall the package whose key ends the argument
//
// The switches are spelled exactly as above. An argument that begins with "/" is one of
// them or "/" and a package key (four letters, digits, "-" or "_"); any other is refused,
// naming it, so that no mistyped switch becomes an uninstall request. An argument that does
// not begin with "/" is the uninstall argument, whose last four characters are the key, as
// before switches existed.
#pragma once
#include <cstdint>

constexpr uint32_t CommandInstall = 0;
constexpr uint32_t CommandUninstall = 1;
constexpr uint32_t CommandHelp = 2;
constexpr uint32_t CommandRefused = 3;  // Problem and Argument say why

constexpr uint32_t ScopeDefault = 0;
constexpr uint32_t ScopeAllUsers = 1;
constexpr uint32_t ScopeCurrentUser = 2;

// Why a command line is refused.
constexpr uint32_t CommandOk = 0;
constexpr uint32_t CommandUnknownSwitch = 1;
constexpr uint32_t CommandEmptyValue = 2;      // /D= or /LOG= without a value
constexpr uint32_t CommandTooLong = 3;         // an argument or value over 599 characters
constexpr uint32_t CommandSecondKey = 4;       // two uninstall arguments
constexpr uint32_t CommandInstallOnly = 5;     // /D=, /ALLUSERS or /CURRENTUSER with a key
constexpr uint32_t CommandGivenTwice = 6;      // a switch given twice, or both scopes
constexpr uint32_t CommandOddQuotes = 7;       // a silent line with an odd number of double quotes

constexpr uint32_t MaxCommandText = 599;

struct SetupCommand {
  uint32_t Mode;
  uint32_t Silent;
  uint32_t Scope;
  uint32_t KeepRunning;     // /NOCLOSEAPPLICATIONS: a running timer is not closed
  char Argument[600];       // the uninstall argument (CommandUninstall)
  char Key[5];              // its last four characters, or all of a shorter one
  char InstallFolder[600];  // from /D=, else empty
  char LogFile[600];        // from /LOG=, else empty
  uint32_t Problem;         // CommandRefused: why
  char Refused[600];        // CommandRefused: the argument refused
};

// Reads the whole command line, the program's path first.
void ParseSetupCommand(const char* commandLine, SetupCommand* command);

// Refuses a command line that was too long to be read whole.
void RefuseLongCommandLine(SetupCommand* command);

// The text of a Problem, to be followed by the argument refused.
const char* CommandProblemText(uint32_t problem);

// Where the arguments begin: the command line after the program's path and the spaces
// that follow it.
const char* CommandArguments(const char* commandLine);

// The argument at text (after its spaces) into out (600 bytes), without its double
// quotes. Returns where the rest of the line begins, or nullptr when there is no argument
// or it is longer than 599 characters.
const char* ReadArgument(const char* text, char* out);
