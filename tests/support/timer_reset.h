// The one reset of the timer's state for the in-process tests.
#pragma once

// Puts the timer back to where a test starts: every setting at its default (a copy of the
// defaults made at the first call, with the data folder set to the temporary folder when
// the test has not set one), the strings table from the built-in copy, a stopped count
// with no target, no time-up, flash or repetition pending, the window normal and not
// full screen, and no sound window.
void ResetTimerState();
