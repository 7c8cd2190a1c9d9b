// The process command line: the platform's own on Windows (as UTF-8), or one set by a test.
#include "text.h"

#ifdef _WIN32
#include <windows.h>

#include "wide.h"
#endif

namespace {
const char* CommandLineForTests = nullptr;
#ifdef _WIN32
// The command line as UTF-8, converted at the first call: it does not change while the
// process runs. A longer one is cut at a whole character.
constexpr uint32_t CommandLineBytes = 8192;
char CommandLine[CommandLineBytes];
bool CommandLineConverted = false;
#endif
}  // namespace

const char* ProcessCommandLine() {
  if (CommandLineForTests != nullptr) return CommandLineForTests;
#ifdef _WIN32
  if (!CommandLineConverted) {
    Narrow(GetCommandLineW(), CommandLine, CommandLineBytes);
    CommandLineConverted = true;
  }
  return CommandLine;
#else
  return "";
#endif
}

void SetProcessCommandLineForTests(const char* commandLine) { CommandLineForTests = commandLine; }
