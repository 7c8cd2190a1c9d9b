/*
 * Collects the run's lines in one global record and moves them to a file once that file may be
 * made. The state goes from None to Kept, then to Open or Dropped, and decides what each call
 * does. LogLine composes a line and Put sends it to the buffer or the file, so callers need not
 * know which.
 */
#include <windows.h>
#include "run_log.h"
#include "bounded_text.h"
#include "folders.h"
#include "text_forms.h"
#include "win32_file.h"
#include "common/text.h"
#include "common/wide.h"

namespace {

constexpr uint32_t LineSize = 3 * PathSize;
constexpr uint32_t KeptSize = 16384;

// None must stay the first value: the zero-initialised gRunLog starts in it.
enum class LogState : uint32_t { None, Kept, Open, Dropped };

// The log of this run.
struct RunLog {
  LogState State;
  char Path[PathSize];
  HANDLE File;
  char Kept[KeptSize];  // the lines written before the file was made
  uint32_t KeptLength;
};
RunLog gRunLog;

void Put(const char* text) {
  RunLog& log = gRunLog;
  uint32_t length = TextLength(text);
  // A line that does not fit whole in the buffer is left out, not cut.
  if (log.State == LogState::Kept && log.KeptLength + length <= KeptSize) {
    CopyMemory(log.Kept + log.KeptLength, text, length);
    log.KeptLength += length;
  } else if (log.State == LogState::Open) {
    DWORD written = 0;
    (void)WriteFile(log.File, text, length, &written, nullptr);
  }
}

// Makes the file with creation and writes the kept lines into it.
bool MakeFile(DWORD creation) {
  RunLog& log = gRunLog;
  log.File = OpenPath(log.Path, GENERIC_WRITE, FILE_SHARE_READ, creation, FILE_ATTRIBUTE_NORMAL);
  // The state stays Kept on failure, so CloseRunLog would try again unless DropRunLog is called
  // first.
  if (log.File == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  (void)WriteFile(log.File, log.Kept, log.KeptLength, &written, nullptr);
  log.State = LogState::Open;
  return true;
}

}  // namespace

bool StartRunLog(const char* path) {
  RunLog& log = gRunLog;
  wchar_t full[MAX_PATH];
  DWORD length = GetFullPathNameW(Wide(path), MAX_PATH, full, nullptr);
  // A result of MAX_PATH or more is the size needed, not a path. The state changes only after both
  // conversions succeed, so a refused path leaves logging off.
  if (length == 0 || length >= MAX_PATH || !WideToUtf8(full, log.Path, PathSize)) return false;
  log.State = LogState::Kept;
  return true;
}

const char* RunLogPath() {
  return gRunLog.State == LogState::None ? "" : gRunLog.Path;
}

bool RunLogIs(const char* path) {
  return gRunLog.State != LogState::None && SamePath(gRunLog.Path, path);
}

bool RunLogIsWithin(const char* folder) {
  char plain[PathSize];
  BoundedCopy(plain, PathSize, folder);
  uint32_t length = TextLength(plain);
  if (length > 1 && plain[length - 1] == '\\') plain[length - 1] = 0;
  return gRunLog.State != LogState::None && plain[0] && IsWithinFolder(gRunLog.Path, plain);
}

bool OpenRunLog() {
  // True also when there is nothing to open: no log, one already open or one dropped.
  return gRunLog.State != LogState::Kept || MakeFile(CREATE_ALWAYS);
}

void DropRunLog() {
  if (gRunLog.State == LogState::Kept) gRunLog.State = LogState::Dropped;
}

void LogLine(const char* what, const char* text, const char* more) {
  if (gRunLog.State != LogState::Kept && gRunLog.State != LogState::Open) return;
  char line[LineSize];
  // The bound of LineSize - 2 keeps room for the line end after the longest text.
  BoundedCopy(line, LineSize - 2, what);
  if (text[0] || more[0]) {
    BoundedAppend(line, LineSize - 2, ": ");
    BoundedAppend(line, LineSize - 2, text);
    BoundedAppend(line, LineSize - 2, more);
  }
  BoundedAppend(line, LineSize, "\r\n");
  Put(line);
}

void LogNumber(const char* what, uint32_t number) {
  char digits[16] = "";
  BoundedAppendNumber(digits, sizeof digits, number);
  LogLine(what, digits);
}

void CloseRunLog(uint32_t exitCode) {
  RunLog& log = gRunLog;
  // Logged before the file is made, so that a log still in memory includes this line.
  LogNumber("Exit code", exitCode);
  if (log.State == LogState::Kept) (void)MakeFile(CREATE_NEW);
  if (log.State != LogState::Open) return;
  CloseHandle(log.File);
  // Later lines are then ignored instead of going to the closed handle.
  log.State = LogState::Dropped;
}
