// The plain-text log of a run that /LOG= asks for: one line for each step, file, registry
// value, question and outcome, in the order they happen. Without /LOG= nothing is written.
#pragma once
#include <windows.h>
#include <cstdint>
#include "setup_session.h"

// Creates or replaces the log file; INVALID_HANDLE_VALUE when it cannot be written.
HANDLE OpenRunLog(const char* path);
// One line "what: text more" (or "what" alone when text and more are empty).
void LogLine(const SetupSession& session, const char* what, const char* text = "", const char* more = "");
// One line "what: number".
void LogNumber(const SetupSession& session, const char* what, uint32_t number);
// The last line, "Exit code: code", and the file closed.
void CloseRunLog(HANDLE log, uint32_t exitCode);
