#include <windows.h>
#include "run_log.h"
#include "bounded_text.h"
#include "common/text.h"
#include "common/wide.h"
#include "win32_file.h"

namespace {

constexpr uint32_t LineSize = 3 * PathSize;

bool IsOpen(HANDLE log) {
  return log && log != INVALID_HANDLE_VALUE;
}

void WriteLine(HANDLE log, const char* line) {
  DWORD written = 0;
  (void)WriteFile(log, line, TextLength(line), &written, nullptr);
}

}  // namespace

HANDLE OpenRunLog(const char* path) {
  return OpenPath(path, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
}

void LogLine(const SetupSession& session, const char* what, const char* text, const char* more) {
  if (!IsOpen(session.Log)) return;
  char line[LineSize];
  BoundedCopy(line, LineSize - 2, what);
  if (text[0] || more[0]) {
    BoundedAppend(line, LineSize - 2, ": ");
    BoundedAppend(line, LineSize - 2, text);
    BoundedAppend(line, LineSize - 2, more);
  }
  BoundedAppend(line, LineSize, "\r\n");
  WriteLine(session.Log, line);
}

void LogNumber(const SetupSession& session, const char* what, uint32_t number) {
  char digits[16] = "";
  BoundedAppendNumber(digits, sizeof digits, number);
  LogLine(session, what, digits);
}

void CloseRunLog(HANDLE log, uint32_t exitCode) {
  if (!IsOpen(log)) return;
  char line[32] = "Exit code: ";
  BoundedAppendNumber(line, sizeof line, exitCode);
  BoundedAppend(line, sizeof line, "\r\n");
  WriteLine(log, line);
  CloseHandle(log);
}
