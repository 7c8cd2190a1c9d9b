// Runs a number of tick passes at one resolution, for callgrind to count the instructions
// of CountTick: bench_tick_driver RESOLUTION PASSES
#include <cstdio>
#include <cstdlib>

#include "tick_setup.h"
#include "time_text.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_tick_driver RESOLUTION PASSES\n");
    return 2;
  }
  uint32_t resolution = static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10));
  unsigned long passes = std::strtoul(argv[2], nullptr, 10);
  if (resolution > 4) return 2;
  PrepareRunningCount(resolution);
  for (unsigned long i = 0; i < passes; i++) RunTickPass();
  std::printf("%s %s\n", ResolutionNames[resolution], gTimeText.Text);
  return 0;
}
