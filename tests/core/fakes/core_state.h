// Puts the core's global state back to what a fresh process holds.
#pragma once

// Zero settings, count state, time text; the width and repaint request at their start values.
void ResetCoreState();
