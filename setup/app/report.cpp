// ReportSetupError and the question helpers.
#include <windows.h>
#include "report.h"
#include "system_calls.h"
#include "install/install_questions.h"
#include "bounded_text.h"
#include "folders.h"
#include "run_log.h"
#include "common/maker.h"
#include "common/question_box.h"
#include "common/text.h"
#include "setup/format/package_integrity.h"

namespace {

const char* const PackageMissingText =
    "Install Error; cannot find or open data file. Please check that archive is fully "
    "UnZipped into the same directory as the Setup program.";

// Null means that the code has no fixed text; ComposeSetupError then shows its number.
const char* MessageOf(uint32_t code) {
  switch (code) {
    case PackageNotFound:
    case PackageNotOpened: return PackageMissingText;
    case OutOfMemory: return "Memory allocation error";
    case NothingToUninstall: return "Nothing to UnInstall!";
    case NotInCatalog: return "Not in catalog!";
    case NoUninstallLog: return "No UnInstall File";
    case NoTempFolder: return "Cannot find Temp Dir";
    case BadPackage:
      return "Install Error; the data file is damaged or was not made for this Setup program. "
             "Nothing was installed.";
    case BadUninstallLog: return "UnInstall Error; the uninstall file is damaged. Nothing was removed.";
    case BadCatalog: return "UnInstall Error; the catalog file is damaged. Nothing was removed.";
    case DamagedPackage: return PackageDamagedText;
    case NeedsAdminRights:
      return "Setup needs administrator rights for this. Please start it as an administrator. Nothing was "
             "changed.";
    case CatalogInUse:
      return "Setup's catalog is in use by another Setup. Please try again when that Setup has finished.";
  }
  return nullptr;
}

// Codes whose detail says the whole of what went wrong.
bool DetailIsMessage(uint32_t code) {
  // BadPackage and BadUninstallLog also have a text in MessageOf, which serves when they come
  // without a detail.
  return code == BadPackage || code == BadUninstallLog || code == LogNameTaken || code == InstallFolderRefused ||
         code == BadCommandLine || code == RunLogNotWritten;
}

// What a refusal of code leaves undone.
const char* NothingDoneText(uint32_t code) {
  // The texts begin with a space because they are appended straight to the detail.
  switch (code) {
    case BadUninstallLog: return " Nothing was removed.";
    case BadCommandLine:
    case RunLogNotWritten: return " Nothing was changed.";
  }
  return " Nothing was installed.";
}

}  // namespace

// Builds the message in one of three forms: the removal notice ("Quib" gives "Quib Removed"), a
// detail that speaks for itself followed by what was left undone, or the text of the code with the
// detail on a line below. message must hold PathSize bytes and must not be the same buffer as
// detail, since it is emptied first.
void ComposeSetupError(uint32_t code, const char* detail, char* message) {
  message[0] = 0;
  if (code == PackageRemoved) {
    BoundedAppend(message, PathSize, detail ? detail : "");
    BoundedAppend(message, PathSize, " Removed");
    return;
  }
  // An empty detail falls through to the text of the code, so that the message is never blank.
  if (DetailIsMessage(code) && detail && detail[0]) {
    // The detail says what is wrong; this says what it meant.
    BoundedAppend(message, PathSize, detail);
    BoundedAppend(message, PathSize, NothingDoneText(code));
    return;
  } else if (const char* text = MessageOf(code)) {
    BoundedAppend(message, PathSize, text);
  } else {
    // The longest 32-bit number, with its sign, takes 11 characters and a closing zero, so 16
    // bytes are enough.
    char digits[16];
    NumberToText(static_cast<int32_t>(code), digits);
    AppendTexts(message, "Error (", digits, ") - Please EMail us!");
  }
  if (detail && detail[0]) {
    AppendTexts(message, "\r\n", detail);
  }
}

// PackageRemoved is reported like an error but is a success, so it must not become the exit code;
// other codes are exit codes as they stand.
uint32_t ReportExitCode(uint32_t code) {
  return code == PackageRemoved ? ExitDone : code;
}

// A silent run has nobody who chose to stop, so its exit code names the cause instead.
uint32_t AbandonCode(const SetupSession& session, uint32_t silentExit) {
  return session.Command.Silent ? silentExit : ExitAbandoned;
}

// Does not return. The log is closed here because ExitProcess skips the CloseRunLog at the end of
// wWinMain.
void EndSetup(uint32_t code) {
  CloseRunLog(code);
  ExitProcess(code);
}

uint32_t RefuseRunLog(const SetupSession& session, bool ownFile) {
  // The log is dropped before the report, because reporting writes log lines itself.
  DropRunLog();
  char detail[PathSize];
  // With ownFile the whole message reads "Setup cannot write its log file C:\\a.log: Setup itself
  // uses that file. Nothing was changed."; the last sentence comes from NothingDoneText.
  JoinPath(detail, "Setup cannot write its log file ", session.Command.LogFile,
           ownFile ? ": Setup itself uses that file." : ".");
  return ReportSetupError(session, RunLogNotWritten, detail);
}

// Shows the message, or only logs it in a silent run, and returns the exit code, so that a caller
// can report and return in one statement.
uint32_t ReportSetupError(const SetupSession& session, uint32_t code, const char* detail) {
  char message[PathSize];
  ComposeSetupError(code, detail, message);
  NoticeWithWebsite(session, message, nullptr);
  return ReportExitCode(code);
}

// A silent run shows no box and takes silentAnswer, so each caller must pick an answer that is
// right with nobody there. Question and answer are logged in both cases; logged replaces text in
// the log when it is not null.
uint32_t Ask(const SetupSession& session, const char* text, const char* first, const char* second, uint32_t mode,
             uint32_t silentAnswer, HWND owner, const char* logged) {
  uint32_t answer = silentAnswer;
  if (!session.Command.Silent) {
    Question question;
    question.text = text;
    question.firstButton = first;
    question.secondButton = second;
    question.mode = mode;
    answer = AskQuestion(owner, question);
  }
  LogLine("Question", logged ? logged : text);
  // An answer other than FirstButtonAnswer is logged under the second button's label.
  LogLine(session.Command.Silent ? "Silent answer" : "Answer", answer == FirstButtonAnswer ? first : second);
  return answer;
}

// Returns only when the first button was chosen. A silent run answers with the second, so there
// this call always ends Setup, with silentExit.
void AskOrAbandon(const SetupSession& session, const char* text, const char* first, const char* second,
                  uint32_t mode, uint32_t silentExit, const char* logged) {
  if (Ask(session, text, first, second, mode, SecondButtonAnswer, nullptr, logged) != FirstButtonAnswer)
    EndSetup(AbandonCode(session, silentExit));
}

void OpenWebSite() {
  (void)CallShellExecute(nullptr, "open", WebSiteAddress, nullptr, nullptr, SW_SHOWNORMAL);
}

// Only the second button opens the website. A silent run logs the text as a notice and never
// reaches the question.
void NoticeWithWebsite(const SetupSession& session, const char* text, HWND owner) {
  if (session.Command.Silent) return LogLine("Notice", text);
  if (Ask(session, text, "OK", "Go to website", SmallMessageMode, FirstButtonAnswer, owner) == SecondButtonAnswer)
    OpenWebSite();
}

namespace {

// The causes of a failed write that the question names, after "Cannot write <name>".
struct WriteCause {
  // The Windows error code of the failed write, compared for equality.
  uint32_t Error;
  // Starts with a colon because it follows the file name directly.
  const char* Text;
};
// Sharing violations and a full disk are not listed: ComposeWriteQuestion handles them before it
// searches this table, as their texts need further values.
constexpr WriteCause WriteCauses[] = {
    {ERROR_ACCESS_DENIED, ": it is read-only, or Setup may not write to its folder."},
    {ERROR_WRITE_PROTECT, ": it is read-only, or Setup may not write to its folder."},
    {ERROR_PATH_NOT_FOUND, ": its folder does not exist and cannot be made."},
    {ERROR_INVALID_NAME, ": its path is too long or not a valid name."},
    {ERROR_FILENAME_EXCED_RANGE, ": its path is too long or not a valid name."},
    {ERROR_READ_FAULT, ": Setup cannot read its own files any more."},
};

}  // namespace

// Picks the text by error: a file in use, a full disk, a cause from the table, or else the bare
// error number. neededKb and programName matter only for a full disk, separator and runningProgram
// only for a file in use. question must hold PathSize bytes.
void ComposeWriteQuestion(const char* shownName, const char* runningProgram, const char* programName, uint32_t error,
                          uint32_t neededKb, const char* separator, char* question) {
  BoundedCopy(question, PathSize, "Cannot write ");
  BoundedAppend(question, PathSize, shownName);
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_USER_MAPPED_FILE) {
    // With the separator ". " and the program Quib this gives "Cannot write Quib.exe. Is Quib
    // still running?"; without a running program the text ends after the file name.
    if (runningProgram) {
      AppendTexts(question, separator, "Is ", runningProgram);
      BoundedAppend(question, PathSize, " still running?");
    }
    return;
  }
  if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) {
    AppendTexts(question, ": the disk is full. ", programName, " needs ");
    BoundedAppendNumber(question, PathSize, neededKb);
    BoundedAppend(question, PathSize, " Kb of free disk space to install.");
    return;
  }
  for (const WriteCause& cause : WriteCauses)
    if (cause.Error == error) {
      BoundedAppend(question, PathSize, cause.Text);
      return;
    }
  // An error that the table lacks, 1117 for example, gives "Cannot write Quib.exe: Windows reports
  // error 1117."
  BoundedAppend(question, PathSize, ": Windows reports error ");
  BoundedAppendNumber(question, PathSize, error);
  BoundedAppend(question, PathSize, ".");
}

// True means that the caller should try the write again. A silent run gets false at once, so a
// loop such as the one in RollForward cannot go on forever there. error is passed in because the
// calls made here could change the value of GetLastError.
bool AskToRetryWrite(const SetupSession& session, const char* shownName, const char* runningProgram,
                     const char* programName, DWORD error, uint32_t neededKb) {
  char question[PathSize];
  char logged[PathSize];
  ComposeWriteQuestion(shownName, runningProgram, programName, error, neededKb, "", question);
  ComposeWriteQuestion(shownName, runningProgram, programName, error, neededKb, ". ", logged);
  return Ask(session, question, InstallGoOn, InstallAbandon, LargeMessageMode,
             SecondButtonAnswer, nullptr, logged) == FirstButtonAnswer;
}
