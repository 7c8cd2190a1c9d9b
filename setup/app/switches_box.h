// The box that /? shows: the list of Setup's switches, below what was wrong with the
// command line when it was refused.
#pragma once
#include <windows.h>

// The list of switches into text (2,048 bytes), after problem (empty when none) and a
// blank line.
void ComposeSwitchesText(const char* problem, char* text);
// Shows the box modally; returns when it is closed.
void ShowSwitchesBox(HINSTANCE instance, const char* problem);
