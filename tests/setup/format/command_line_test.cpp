// Setup's command line: the switches, the uninstall argument as before them, and the
// refusals.
#include <gtest/gtest.h>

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

// The uninstall key is the last four characters of its argument, or all of a shorter one:
// "XYZQUIB" gives QUIB and "/allusers", not a switch in small letters, gives "sers". /D= takes the
// rest of the line, so in "/D=C:\a /S" the /S belongs to the folder and Silent stays 0; blanks at
// the end and surrounding quotes are dropped. An odd number of quotes voids all arguments, even a
// /S before the quote.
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
      {"/?", CommandHelp, 0, ScopeDefault, "", "", ""},
      {"/S /?", CommandHelp, 1, ScopeDefault, "", "", ""},
      {"/QUIB", CommandUninstall, 0, ScopeDefault, "QUIB", "", ""},
      {"\\QUIB", CommandUninstall, 0, ScopeDefault, "QUIB", "", ""},
      {"XYZQUIB", CommandUninstall, 0, ScopeDefault, "QUIB", "", ""},
      {"UIB", CommandUninstall, 0, ScopeDefault, "UIB", "", ""},
      {"/QUIB /S", CommandUninstall, 1, ScopeDefault, "QUIB", "", ""},
      {"/S /QUIB /LOG=u.txt", CommandUninstall, 1, ScopeDefault, "QUIB", "", "u.txt"},
      {"/Q-_9", CommandUninstall, 0, ScopeDefault, "Q-_9", "", ""},
      {"/allusers", CommandUninstall, 0, ScopeDefault, "sers", "", ""},
      {"/ALLUSERSX", CommandUninstall, 0, ScopeDefault, "ERSX", "", ""},
      {"/", CommandUninstall, 0, ScopeDefault, "/", "", ""},
      {"\"/QU\" /S", CommandUninstall, 1, ScopeDefault, "/QU", "", ""},
      {"\"abc", CommandInstall, 0, ScopeDefault, "", "", ""},  // odd quotes: no arguments
      {"/S \"", CommandInstall, 0, ScopeDefault, "", "", ""},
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

struct RefusalCase {
  const char* Arguments;
  uint32_t Problem;
  const char* Refused;
};

// The blamed text is the argument as typed for an unknown switch, but just "/D=" when the folder
// is empty, too long or given with a key. Two different scope switches count as one given twice,
// and the second is blamed. With a key, an install switch is blamed even if it came first. Help
// does not excuse an unknown switch before it.
TEST(SetupCommandLine, RefusesWhatItCannotTakeAndSaysWhich) {
  // The folder is 3 + 600 = 603 characters; the line-length test below shows that 593 still fit.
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
    // Each problem in the table needs a text of its own to show; an empty one would leave the user
    // without a reason.
    EXPECT_NE(std::string(CommandProblemText(command.Problem)), "") << c.Arguments;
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
