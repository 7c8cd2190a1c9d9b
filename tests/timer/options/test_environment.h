// The process-wide set-up of the options tests: folders, strings, settings, the owner
// window and the shell handlers registered in the test prefix.
#pragma once
#include <string>
#include <vector>

// Puts the timer back to its defaults (ResetTimerState) and empties the shell log.
void ResetTestState();
// The lines the shell handler wrote since the last reset, waiting up to a few seconds for
// count lines.
std::vector<std::string> ShellLog(size_t count);
// text in double quotes, as the handler's command line carries it.
std::string Quoted(const std::string& text);
