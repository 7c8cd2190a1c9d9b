// The moments a benchmark build of the timer notes: the count thread's detection of a
// time-up ('D') and the call of the alarm action ('A'). tools/bench.sh builds the timer
// with QUIB_BENCH_MOMENTS and bench/moments.cpp, which appends each moment's performance
// counter to a file; in every other build the calls are empty and compile to nothing.
#pragma once

enum BenchMomentTag : char { MomentDetected = 'D', MomentAlarmCalled = 'A' };

#ifdef QUIB_BENCH_MOMENTS
void BenchMoment(BenchMomentTag tag);
#else
inline void BenchMoment(BenchMomentTag) {}
#endif
