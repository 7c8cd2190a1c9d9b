/*
 * Writes the optional run log, line by line, through the handle in State.RunLogFile. OpenRunLog
 * must come first; without an open log the other calls write nothing, so callers need not ask
 * whether there is one. CloseRunLog adds the exit code as the last line.
 */
#include <windows.h>
#include "run_log.h"
#include "setup_state.h"
#include "bounded_text.h"
#include "common/text.h"

namespace {

constexpr uint32_t LineSize = 3 * PathSize;

bool LogIsOpen() {
  // Both null and the invalid handle count as closed; CloseRunLog leaves the latter, so later
  // lines are dropped.
  return State.RunLogFile && State.RunLogFile != INVALID_HANDLE_VALUE;
}

void WriteLine(const char* line) {
  DWORD written = 0;
  (void)WriteFile(State.RunLogFile, line, TextLength(line), &written, nullptr);
}

}  // namespace

bool OpenRunLog(const char* path) {
  State.RunLogFile = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  return LogIsOpen();
}

void LogLine(const char* what, const char* text, const char* more) {
  if (!LogIsOpen()) return;
  char line[LineSize];
  // Two bytes are held back so that a line cut short still ends in its line break.
  BoundedCopy(line, LineSize - 2, what);
  if (text[0] || more[0]) {
    BoundedAppend(line, LineSize - 2, ": ");
    BoundedAppend(line, LineSize - 2, text);
    BoundedAppend(line, LineSize - 2, more);
  }
  BoundedAppend(line, LineSize, "\r\n");
  WriteLine(line);
}

void LogNumber(const char* what, uint32_t number) {
  char digits[16] = "";
  BoundedAppendNumber(digits, sizeof digits, number);
  LogLine(what, digits);
}

void CloseRunLog(uint32_t exitCode) {
  if (!LogIsOpen()) return;
  LogNumber("Exit code", exitCode);
  CloseHandle(State.RunLogFile);
  State.RunLogFile = INVALID_HANDLE_VALUE;
}
