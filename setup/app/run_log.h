// The plain-text log (UTF-8) of a run that /LOG= asks for: one line for each step, file,
// registry value, question and outcome, in the order they happen. The log never is, nor
// replaces, a file that Setup reads or writes: its lines are kept in memory until Setup
// knows every path it will touch (OpenRunLog), and only then is the file made. Without
// /LOG= nothing is kept.
#pragma once
#include <cstdint>

// Starts the log of /LOG=path, taken as a full path; lines are kept from now on. False
// when the path is not one Setup can take.
bool StartRunLog(const char* path);
// The log's full path; empty without /LOG=.
const char* RunLogPath();
// Whether the log's path is path, or lies inside folder (short names and letter case
// ignored, as the file system ignores them). False without /LOG=.
bool RunLogIs(const char* path);
bool RunLogIsWithin(const char* folder);
// Makes the log file (replacing a file of that name) and writes the lines kept; false when
// it cannot be written.
bool OpenRunLog();
// Ends the log before its file was made: nothing of it is written.
void DropRunLog();
// One line "what: text more" (or "what" alone when text and more are empty).
void LogLine(const char* what, const char* text = "", const char* more = "");
// One line "what: number".
void LogNumber(const char* what, uint32_t number);
// The last line, "Exit code: code", and the file closed. A run that ends before Setup knew
// every path it would touch (a package that cannot be read, say) makes its log only as a
// new file, never over one.
void CloseRunLog(uint32_t exitCode);
