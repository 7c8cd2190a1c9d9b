// Setup's command line: the switches, the uninstall argument as before them, and the
// refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "setup/format/command_line.h"

namespace {

// Runs the command-line parser over tables of argument strings and compares the fields it fills
// in. Accepted lines are checked for mode, silence, scope, key, folder and log; refused ones for
// the problem and the piece of text blamed for it. A program path is put in front of the
// arguments, because the parser takes a whole command line and skips that path itself. The result
// object in each table loop is static and reused, so a row also fails when a checked value from
// the row before is left behind.
struct CommandCase {
  const char* Arguments;  // after the program's path
  uint32_t Mode;
  uint32_t Silent;
  uint32_t Scope;
  const char* Key;
  const char* Folder;
  const char* Log;
};

TEST(SetupCommandLine, ReadsEachSwitchAndTheUninstallArgument) {
  const CommandCase cases[] = {
      {"", CommandInstall, 0, ScopeDefault, "", "", ""},
      {"   ", CommandInstall, 0, ScopeDefault, "", "", ""},
      {"/S", CommandInstall, 1, ScopeDefault, "", "", ""},
      {"/S /ALLUSERS", CommandInstall, 1, ScopeAllUsers, "", "", ""},
      {"/CURRENTUSER\t/S", CommandInstall, 1, ScopeCurrentUser, "", "", ""},
      {"/S /LOG=C:\\l.txt", CommandInstall, 1, ScopeDefault, "", "", "C:\\l.txt"},
      {"\"/LOG=C:\\my logs\\l.txt\"", CommandInstall, 0, ScopeDefault, "", "", "C:\\my logs\\l.txt"},
      {"/LOG=\"C:\\my logs\\l.txt\" /S", CommandInstall, 1, ScopeDefault, "", "", "C:\\my logs\\l.txt"},
      {"/S /D=C:\\Program Files\\My Quib", CommandInstall, 1, ScopeDefault, "", "C:\\Program Files\\My Quib", ""},
      {"/S /D=C:\\My Apps\\Quib  \t", CommandInstall, 1, ScopeDefault, "", "C:\\My Apps\\Quib", ""},
      {"/D=C:\\a /S", CommandInstall, 0, ScopeDefault, "", "C:\\a /S", ""},
      {"/D=\"C:\\a b\"", CommandInstall, 0, ScopeDefault, "", "C:\\a b", ""},
      {"/D=\"C:\\Program Files\\Quib\" /S", CommandInstall, 1, ScopeDefault, "", "C:\\Program Files\\Quib", ""},
      {"\"/D=C:\\Program Files\\Quib\" /S /LOG=l", CommandInstall, 1, ScopeDefault, "", "C:\\Program Files\\Quib", "l"},
      {"/SILENT /NORESTART", CommandInstall, 1, ScopeDefault, "", "", ""},
      {"/VERYSILENT /D=C:\\q", CommandInstall, 1, ScopeDefault, "", "C:\\q", ""},
      {"/QUIB /VERYSILENT /NORESTART", CommandUninstall, 1, ScopeDefault, "QUIB", "", ""},
      {"/?", CommandHelp, 0, ScopeDefault, "", "", ""},
      {"/S /?", CommandHelp, 1, ScopeDefault, "", "", ""},
      {"/QUIB", CommandUninstall, 0, ScopeDefault, "QUIB", "", ""},
      {"\\QUIB", CommandUninstall, 0, ScopeDefault, "QUIB", "", ""},
      {"XYZQUIB", CommandUninstall, 0, ScopeDefault, "QUIB", "", ""},
      {"UIB", CommandUninstall, 0, ScopeDefault, "UIB", "", ""},
      {"/QUIB /S", CommandUninstall, 1, ScopeDefault, "QUIB", "", ""},
      {"/S /QUIB /LOG=u.txt", CommandUninstall, 1, ScopeDefault, "QUIB", "", "u.txt"},
      {"/Q-_9", CommandUninstall, 0, ScopeDefault, "Q-_9", "", ""},
      {"\\ABCDE", CommandUninstall, 0, ScopeDefault, "BCDE", "", ""},
      {"\"abc", CommandInstall, 0, ScopeDefault, "", "", ""},  // odd quotes: no arguments
      {"/QUIB \"", CommandInstall, 0, ScopeDefault, "", "", ""},
  };
  for (const CommandCase& c : cases) {
    std::string line = std::string("\"C:\\dist\\Setup.exe\" ") + c.Arguments;
    static SetupCommand command;
    ParseSetupCommand(line.c_str(), &command);
    EXPECT_EQ(command.Mode, c.Mode) << c.Arguments << ": " << CommandProblemText(command.Problem) << command.Refused;
    EXPECT_EQ(command.Silent, c.Silent) << c.Arguments;
    EXPECT_EQ(command.Scope, c.Scope) << c.Arguments;
    EXPECT_STREQ(command.Key, c.Key) << c.Arguments;
    EXPECT_STREQ(command.InstallFolder, c.Folder) << c.Arguments;
    EXPECT_STREQ(command.LogFile, c.Log) << c.Arguments;
  }
}

// /NOCLOSEAPPLICATIONS keeps a running timer running, for an install and an uninstall
// alike; without it the timer is closed.
TEST(SetupCommandLine, NoCloseApplicationsKeepsTheTimerRunning) {
  const struct {
    const char* Arguments;
    uint32_t Mode;
    uint32_t KeepRunning;
  } cases[] = {
      {"/S", CommandInstall, 0},
      {"/S /NOCLOSEAPPLICATIONS", CommandInstall, 1},
      {"/NOCLOSEAPPLICATIONS /D=C:\\Apps\\Quib", CommandInstall, 1},
      {"/QUIB /S /NOCLOSEAPPLICATIONS", CommandUninstall, 1},
      {"/QUIB", CommandUninstall, 0},
      {"/S /NoCloseApplications", CommandRefused, 0},
  };
  for (const auto& c : cases) {
    std::string line = std::string("Setup.exe ") + c.Arguments;
    static SetupCommand command;
    ParseSetupCommand(line.c_str(), &command);
    EXPECT_EQ(command.Mode, c.Mode) << c.Arguments;
    EXPECT_EQ(command.KeepRunning, c.KeepRunning) << c.Arguments;
  }
}

struct RefusalCase {
  const char* Arguments;
  uint32_t Problem;
  const char* Refused;
};

TEST(SetupCommandLine, RefusesWhatItCannotTakeAndSaysWhich) {
  std::string longFolder = "/D=C:\\" + std::string(600, 'a');
  std::string longLog = "/LOG=" + std::string(600, 'a');
  const RefusalCase cases[] = {
      {"/s", CommandUnknownSwitch, "/s"},
      {"/Q", CommandUnknownSwitch, "/Q"},
      {"/DIR=C:\\x", CommandUnknownSwitch, "/DIR=C:\\x"},
      {"/QUIB=1", CommandUnknownSwitch, "/QUIB=1"},
      {"/S /d=C:\\x", CommandUnknownSwitch, "/d=C:\\x"},
      {"/log=x", CommandUnknownSwitch, "/log=x"},
      {"/D=", CommandEmptyValue, "/D="},
      {"/S /D=   ", CommandEmptyValue, "/D="},
      {"/LOG=", CommandEmptyValue, "/LOG="},
      {"/LOG=a /LOG=b", CommandGivenTwice, "/LOG=b"},
      {"/ALLUSERS /CURRENTUSER", CommandGivenTwice, "/CURRENTUSER"},
      {"/QUIB /OTHR", CommandSecondKey, "/OTHR"},
      {"/QUIB /D=C:\\x", CommandInstallOnly, "/D="},
      {"/QUIB /ALLUSERS", CommandInstallOnly, "/ALLUSERS"},
      {"/CURRENTUSER /QUIB /S", CommandInstallOnly, "/CURRENTUSER"},
      {"/X /?", CommandUnknownSwitch, "/X"},
      // A word Setup does not know never becomes an uninstall request.
      {"/S /NORESTARTX", CommandUnknownSwitch, "/NORESTARTX"},
      {"/allusers", CommandUnknownSwitch, "/allusers"},
      {"/ALLUSERSX", CommandUnknownSwitch, "/ALLUSERSX"},
      {"/", CommandUnknownSwitch, "/"},
      {"\"/QU\" /S", CommandUnknownSwitch, "/QU"},
      {"/QU.B", CommandUnknownSwitch, "/QU.B"},
      {"/silent", CommandUnknownSwitch, "/silent"},
      {"\"/D=a\" \"/D=b\"", CommandGivenTwice, "/D=b"},
      {"\"/D=\"", CommandEmptyValue, "/D="},
      {longFolder.c_str(), CommandTooLong, "/D="},
      {longLog.c_str(), CommandTooLong, ""},
  };
  for (const RefusalCase& c : cases) {
    std::string line = std::string("Setup.exe ") + c.Arguments;
    static SetupCommand command;
    ParseSetupCommand(line.c_str(), &command);
    EXPECT_EQ(command.Mode, CommandRefused) << c.Arguments;
    EXPECT_EQ(command.Problem, c.Problem) << c.Arguments << ": " << CommandProblemText(command.Problem);
    EXPECT_STREQ(command.Refused, c.Refused) << c.Arguments;
    EXPECT_NE(std::string(CommandProblemText(command.Problem)), "") << c.Arguments;
  }
}

// A line with an odd number of double quotes has no arguments, and opens the installer
// window; one that asks for a silent run never waits for an answer: it is refused.
TEST(SetupCommandLine, AnOddQuoteInASilentLineIsRefused) {
  for (const char* arguments : {"/S /D=C:\\odd\"q", "\"/S", "/D=\"C:\\x /S", "/LOG=a\"b /S /ALLUSERS"}) {
    static SetupCommand command;
    ParseSetupCommand((std::string("Setup.exe ") + arguments).c_str(), &command);
    EXPECT_EQ(command.Mode, CommandRefused) << arguments;
    EXPECT_EQ(command.Problem, CommandOddQuotes) << arguments;
    EXPECT_EQ(command.Silent, 1u) << arguments << ": a refusal of a silent run shows no box";
  }
  static SetupCommand command;
  ParseSetupCommand("Setup.exe /Silent \"x", &command);
  EXPECT_EQ(command.Mode, CommandInstall) << "no /S: the window, as before";
}

// A text of length characters: head, fill and tail.
std::string Text(uint32_t length, const char* head, char fill, const char* tail) {
  std::string text(length, fill);
  for (size_t i = 0; head[i]; ++i) text[i] = head[i];
  for (size_t i = 0, at = length - std::strlen(tail); tail[i]; ++i) text[at + i] = tail[i];
  return text;
}

// Every text of the line fits buffers of 599 characters and the terminator: an argument
// (with its switch) or a /D= folder of 599 characters is taken whole, one of 600 is
// refused, never cut.
TEST(SetupCommandLine, TakesTextsOf599CharactersAndRefusesLonger) {
  for (uint32_t length : {598u, 599u, 600u, 601u}) {
    bool taken = length <= 599;
    std::string key = Text(length, "\\", 'k', "QUIB"), log = Text(length, "/LOG=", 'l', "");
    std::string folder = Text(length, "C:\\", 'f', "");
    static SetupCommand command;
    ParseSetupCommand(("Setup.exe " + key).c_str(), &command);
    EXPECT_EQ(command.Mode, taken ? CommandUninstall : CommandRefused) << "a key argument of " << length;
    EXPECT_EQ(std::string(command.Argument), taken ? key : "") << length;
    ParseSetupCommand(("Setup.exe /S " + log).c_str(), &command);
    EXPECT_EQ(command.Mode, taken ? CommandInstall : CommandRefused) << "a /LOG= argument of " << length;
    EXPECT_EQ(std::string(command.LogFile), taken ? log.substr(5) : "") << length;
    ParseSetupCommand(("Setup.exe /S /D=" + folder).c_str(), &command);
    EXPECT_EQ(command.Mode, taken ? CommandInstall : CommandRefused) << "a /D= folder of " << length;
    EXPECT_EQ(std::string(command.InstallFolder), taken ? folder : "") << length;
    EXPECT_EQ(command.Refused[599], 0) << "the refused text is cut at its buffer";
  }
}

// Blanks before the path and between it and the arguments are skipped, and a tab ends an unquoted
// path just as a space does. With no arguments the result is an empty string, not null.
TEST(SetupCommandLine, TheArgumentsBeginAfterTheProgramPath) {
  EXPECT_STREQ(CommandArguments("\"C:\\a b\\Setup.exe\"  /QUIB /S"), "/QUIB /S");
  EXPECT_STREQ(CommandArguments("Setup.exe"), "");
  EXPECT_STREQ(CommandArguments("  Setup.exe\t/S"), "/S");
}

// Folder and log have 3 + 590 = 593 characters each, so the line runs to well over a thousand
// while each value stays within its limit. /D= has to come last, or it would swallow the other
// switches.
TEST(SetupCommandLine, AThousandCharacterLineIsReadWhole) {
  std::string folder = "C:\\" + std::string(590, 'f');
  std::string log = "C:\\" + std::string(590, 'l');
  std::string line = "\"C:\\dist\\Setup.exe\" /S /LOG=" + log + " /D=" + folder;
  static SetupCommand command;
  ParseSetupCommand(line.c_str(), &command);
  EXPECT_EQ(command.Mode, CommandInstall);
  EXPECT_EQ(std::string(command.LogFile), log);
  EXPECT_EQ(std::string(command.InstallFolder), folder);
}

}  // namespace
