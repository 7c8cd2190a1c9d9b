// Nanoseconds per pass of the count tick (CountTick with its FormatTime), per resolution.
#include <benchmark/benchmark.h>

#include "tick_setup.h"
#include "time_text.h"

namespace {

void TickPass(benchmark::State& state) {
  PrepareRunningCount(static_cast<uint32_t>(state.range(0)));
  for (auto _ : state) {
    RunTickPass();
    benchmark::DoNotOptimize(gTimeText.Text);
  }
  state.SetLabel(ResolutionNames[state.range(0)]);
}

}  // namespace

BENCHMARK(TickPass)->DenseRange(0, 4);
BENCHMARK_MAIN();
