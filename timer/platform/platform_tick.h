// The tick of platform_tick.cpp, made of two clocks: the performance counter's
// milliseconds, exact, and GetTickCount, which counts a sleep of the machine.
#pragma once
#include <atomic>
#include <cstdint>

// Milliseconds by which GetTickCount may run ahead of the tick before the tick takes its
// value again: two of its steps (10 to 16 ms each).
constexpr int32_t LongestTickLag = 32;

// What is added to the performance counter's milliseconds to make the tick. Two threads
// that set it at once set values a step apart at most.
struct TickAnchor {
  std::atomic<uint32_t> offset;
  std::atomic<bool> set;
};

// The tick for GetTickCount's value coarse and the performance counter's milliseconds
// counter: counter + offset, unless the anchor is not set yet or coarse runs ahead of
// that by more than LongestTickLag; then coarse, and the anchor is set to it.
uint32_t AnchoredTick(TickAnchor& anchor, uint32_t coarse, uint32_t counter);
