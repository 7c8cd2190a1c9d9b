// Any text as Setup's command line: the parser stays inside its buffers, every text it
// gives back is terminated and within 599 characters, and a refusal says why.
#include <cstdlib>
#include <cstring>
#include <string>

#include "setup/format/command_line.h"

static void Require(bool condition) {
  if (!condition) std::abort();
}

static bool Fits(const char* text) { return std::strlen(text) <= MaxCommandText; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string line(reinterpret_cast<const char*>(data), size);
  line = line.c_str();  // up to the first zero, as the system hands a command line over
  static SetupCommand command;
  ParseSetupCommand(line.c_str(), &command);
  Require(command.Mode <= CommandRefused && command.Scope <= ScopeCurrentUser && command.Silent <= 1);
  Require(Fits(command.Argument) && Fits(command.InstallFolder) && Fits(command.LogFile) && Fits(command.Refused));
  Require(std::strlen(command.Key) <= 4);
  Require((command.Mode == CommandRefused) == (command.Problem != CommandOk));
  if (command.Mode == CommandRefused) Require(CommandProblemText(command.Problem)[0] != 0);
  if (command.Mode == CommandUninstall) Require(command.Argument[0] != 0 && command.InstallFolder[0] == 0);
  const char* arguments = CommandArguments(line.c_str());
  Require(arguments >= line.c_str() && arguments <= line.c_str() + line.size());
  return 0;
}
