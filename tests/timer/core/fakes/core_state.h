// Puts the core's global state back to what a fresh process holds.
#pragma once

#include <cstdint>

// Zero settings, count state, time text; the width and repaint request at their start values.
void ResetCoreState();
// The title counter the tests' ticks keep, as the count thread keeps its own.
extern uint32_t TestTitleRewritten;
