// Any text as the process command line: the argument fetch and the timer's options.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "command_line.h"
#include "count.h"
#include "fakes/core_state.h"
#include "fuzz_support.h"
#include "settings.h"
#include "text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareFuzzCore();
  ResetCoreState();
  std::string commandLine(reinterpret_cast<const char*>(data), size);
  commandLine = commandLine.c_str();  // the platform's command line ends at its first NUL

  // An argument buffer of exactly 192 bytes on the heap, so any write past it is caught.
  std::unique_ptr<char[]> argument(new char[192]);
  for (uint32_t n = 0; n < 6; ++n) {
    argument[0] = 0;
    uint32_t code = GetArgumentFrom(commandLine.c_str(), n, argument.get());
    if (code < ArgumentFound || code > ArgumentEmpty) __builtin_trap();
    RequireTerminated(argument.get(), 192);
  }

  gSettings.CountUntil = size % 2;
  SetProcessCommandLineForTests(commandLine.c_str());
  CommandLineRequest request = ApplyCommandLine();
  SetProcessCommandLineForTests(nullptr);
  if (gSettings.CountDirection > 1 || request.direction > 1) __builtin_trap();
  if (request.directionGiven && request.direction != gSettings.CountDirection) __builtin_trap();
  if (request.timeGiven != (gCount.Target != 0)) __builtin_trap();
  uint32_t target = gCount.Target;
  if (target != 0 && (target < 3000 || target > 4294967000u)) __builtin_trap();
  RequireTerminated(gSettings.TimeUpText, 300);
  RequireTerminated(gSettings.StoredTimeUpText, 292);
  return 0;
}
