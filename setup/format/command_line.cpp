#include "setup/format/command_line.h"

#include <cstring>
#include <initializer_list>

#include "setup/format/names.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

const char* SkipSpaces(const char* p) {
  while (IsSpace(*p)) ++p;
  return p;
}

// The end of the argument that begins at p: the first space outside double quotes.
const char* ArgumentEnd(const char* p) {
  bool quoted = false;
  // Quotes may open and close inside an argument: in "C:\My Dir"\x y the argument ends after x.
  for (; *p != 0 && (quoted || !IsSpace(*p)); ++p)
    if (*p == '"') quoted = !quoted;
  return p;
}

// Copies [begin, end) without its double quotes into out (600 bytes); false when too long.
bool TakeText(const char* begin, const char* end, char* out) {
  uint32_t length = 0;
  for (const char* p = begin; p < end; ++p) {
    if (*p == '"') continue;
    // Quotes do not count towards the limit. The 600th other character is refused, which leaves
    // room for the zero; on false, out has no terminator.
    if (length == MaxCommandText) return false;
    out[length++] = *p;
  }
  out[length] = 0;
  return true;
}

bool StartsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

void Refuse(SetupCommand* command, uint32_t problem, const char* argument) {
  if (command->Mode == CommandRefused) return;  // the first refusal is the one told
  command->Mode = CommandRefused;
  command->Problem = problem;
  std::strncpy(command->Refused, argument, MaxCommandText);
  // strncpy adds no zero when the argument fills all 599 characters.
  command->Refused[MaxCommandText] = 0;
}

// A switch's value after its "=" into out; refuses an empty or repeated one.
void TakeValue(SetupCommand* command, const char* argument, const char* value, char* out) {
  // A text that is not empty marks the switch as already given; this works because empty values
  // are refused below.
  if (out[0] != 0) return Refuse(command, CommandGivenTwice, argument);
  if (value[0] == 0) return Refuse(command, CommandEmptyValue, argument);
  std::strcpy(out, value);
}

void SetScope(SetupCommand* command, const char* argument, uint32_t scope) {
  // Giving the same scope twice is refused just like giving both.
  if (command->Scope != ScopeDefault) return Refuse(command, CommandGivenTwice, argument);
  command->Scope = scope;
}

// A key argument: the uninstall argument, whose last four characters are the key.
void TakeKeyArgument(SetupCommand* command, const char* argument) {
  if (command->Argument[0] != 0) return Refuse(command, CommandSecondKey, argument);
  std::strcpy(command->Argument, argument);
  size_t length = std::strlen(argument);
  // "/ABCD" gives the key "ABCD" and "AB" stays "AB", so at most four characters and a zero go
  // into the 5 bytes of Key.
  std::strcpy(command->Key, length > 4 ? argument + length - 4 : argument);
}

bool IsSilentSwitch(const char* argument) {
  for (const char* silent : {"/S", "/SILENT", "/VERYSILENT"})
    if (std::strcmp(argument, silent) == 0) return true;
  return false;
}

void TakeArgument(SetupCommand* command, const char* argument) {
  if (IsSilentSwitch(argument)) {
    command->Silent = 1;
  } else if (std::strcmp(argument, "/?") == 0) {
    command->Mode = command->Mode == CommandRefused ? CommandRefused : CommandHelp;
  } else if (std::strcmp(argument, "/ALLUSERS") == 0) {
    SetScope(command, argument, ScopeAllUsers);
  } else if (std::strcmp(argument, "/CURRENTUSER") == 0) {
    SetScope(command, argument, ScopeCurrentUser);
  } else if (std::strcmp(argument, "/NORESTART") == 0) {
    // Setup never restarts Windows: nothing to do.
  } else if (std::strcmp(argument, "/NOCLOSEAPPLICATIONS") == 0) {
    command->KeepRunning = 1;
  } else if (StartsWith(argument, "/LOG=")) {
    TakeValue(command, argument, argument + 5, command->LogFile);
  } else if (StartsWith(argument, "/D=")) {  // quoted: "/D=folder" or /D="folder"
    TakeValue(command, argument, argument + 3, command->InstallFolder);
  } else if (argument[0] == '/' && !IsPackageKey(argument + 1)) {
    Refuse(command, CommandUnknownSwitch, argument);
  } else {
    TakeKeyArgument(command, argument);
  }
}

// The folder of /D=: the rest of the line, without quotes and trailing spaces.
void TakeFolder(SetupCommand* command, const char* rest) {
  const char* end = rest + std::strlen(rest);
  while (end > rest && IsSpace(end[-1])) --end;
  // The text goes through a local buffer, so a refused folder leaves InstallFolder empty. Spaces
  // just before a closing quote are kept, as trimming stops at the quote.
  char folder[600];
  if (!TakeText(rest, end, folder)) return Refuse(command, CommandTooLong, "/D=");
  if (folder[0] == 0) return Refuse(command, CommandEmptyValue, "/D=");
  std::strcpy(command->InstallFolder, folder);
}

// Whether the line holds /S as an argument of its own, its quotes left out.
bool HoldsSilentSwitch(const char* p) {
  for (p = SkipSpaces(p); *p != 0; p = SkipSpaces(p)) {
    char argument[600];
    uint32_t length = 0;
    for (; *p != 0 && !IsSpace(*p); ++p)
      if (*p != '"' && length < MaxCommandText) argument[length++] = *p;
    argument[length] = 0;
    if (IsSilentSwitch(argument)) return true;
  }
  return false;
}

}  // namespace

const char* CommandArguments(const char* commandLine) {
  return SkipSpaces(ArgumentEnd(SkipSpaces(commandLine)));
}

const char* ReadArgument(const char* text, char* out) {
  const char* begin = SkipSpaces(text);
  const char* end = ArgumentEnd(begin);
  if (end == begin || !TakeText(begin, end, out)) return nullptr;
  return end;
}

void ParseSetupCommand(const char* commandLine, SetupCommand* command) {
  std::memset(command, 0, sizeof(*command));
  uint32_t quotes = 0;
  for (const char* p = commandLine; *p != 0; ++p) quotes += *p == '"';
  if (quotes % 2 != 0) {
    // No arguments (install, with the window), unless it is a silent run.
    if (!HoldsSilentSwitch(CommandArguments(commandLine))) return;
    command->Silent = 1;
    return Refuse(command, CommandOddQuotes, CommandArguments(commandLine));
  }
  for (const char* p = CommandArguments(commandLine); *p != 0; p = SkipSpaces(p)) {
    if (StartsWith(p, "/D=") && p[3] != '"') {
      TakeFolder(command, p + 3);
      break;
    }
    const char* end = ArgumentEnd(p);
    char argument[600];
    if (!TakeText(p, end, argument)) {
      Refuse(command, CommandTooLong, "");
    } else if (argument[0] != 0) {
      TakeArgument(command, argument);
    }
    p = end;
  }
  if (command->Mode == CommandRefused || command->Mode == CommandHelp) return;
  if (command->Argument[0] == 0) return;  // install
  command->Mode = CommandUninstall;
  if (command->InstallFolder[0] != 0) Refuse(command, CommandInstallOnly, "/D=");
  else if (command->Scope == ScopeAllUsers) Refuse(command, CommandInstallOnly, "/ALLUSERS");
  else if (command->Scope == ScopeCurrentUser) Refuse(command, CommandInstallOnly, "/CURRENTUSER");
}

void RefuseLongCommandLine(SetupCommand* command) {
  Refuse(command, CommandTooLong, "");
}

const char* CommandProblemText(uint32_t problem) {
  switch (problem) {
    case CommandUnknownSwitch: return "Setup does not know the switch ";
    case CommandEmptyValue: return "This switch needs a value: ";
    case CommandTooLong: return "An argument is longer than 599 characters: ";
    case CommandSecondKey: return "Only one package can be uninstalled at a time; a second one is ";
    case CommandInstallOnly: return "This switch is for installing, not with a package key: ";
    case CommandGivenTwice: return "This switch is given twice, or with its opposite: ";
    case CommandOddQuotes: return "A double quote has no partner: ";
  }
  return "";
}
