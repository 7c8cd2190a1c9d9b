// The process command line: the platform's own on Windows, or one set by a test.
#include "text.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {
const char* CommandLineForTests = nullptr;
}

const char* ProcessCommandLine() {
  if (CommandLineForTests != nullptr) return CommandLineForTests;
#ifdef _WIN32
  return GetCommandLineA();
#else
  return "";
#endif
}

void SetProcessCommandLineForTests(const char* commandLine) { CommandLineForTests = commandLine; }
