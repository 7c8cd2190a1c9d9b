// Setup's reports, questions and endings, all through the question box.
#pragma once
#include <windows.h>
#include <cstdint>
#include "setup_session.h"
#include "common/question.h"

enum SetupError : uint32_t {
  PackageNotFound = 2,
  PackageNotOpened = 3,
  OutOfMemory = 4,
  NothingToUninstall = 5,
  NotInCatalog = 6,
  NoUninstallLog = 7,
  PackageRemoved = 8,
  NoTempFolder = 9,
  BadPackage = 10,       // the package reader refused the file; detail says why
  BadUninstallLog = 11,  // the uninstall log cannot be trusted; detail says why
  BadCatalog = 13,       // the catalog record cannot be trusted
  DamagedPackage = 14,   // the package fails its own check (a damaged or incomplete download)
  LogNameTaken = 15,     // another installed package has the package's log name; detail names it
  CatalogInUse = 16,     // another Setup holds the catalog
  InstallFolderRefused = 17,  // the install folder given cannot be used; detail says why
  BadCommandLine = 18,   // detail says which argument and why
  NeedsAdminRights = 19, // /ALLUSERS, or a silent uninstall of the machine's install, without the rights
  RunLogNotWritten = 26, // the /LOG= file cannot be written; detail names it
};

// Setup's exit codes, so that scripts can tell the endings apart: 0 after a finished
// install or uninstall and after handing over to a copy with administrator rights; a
// failure report ends with its own SetupError code; the rest have codes of their own.
enum SetupExit : uint32_t {
  ExitDone = 0,
  ExitCancelled = 20,         // Cancel in the installer window
  ExitAbandoned = 21,         // the "abandon" button of a question
  ExitRecordIncomplete = 22,  // installed, but its uninstall record is not whole
  // The safe answers of a silent run, which ends where a user would have been asked:
  ExitNewerInstalled = 23,    // a newer version is installed; it is not overwritten
  ExitFileInUse = 24,         // a file to install or remove is in use (or cannot be written)
  ExitCatalogVersion = 25,    // the catalog is of another catalog version than this Setup's
  ExitNoWindow = 27,          // the installer window could not be made (no desktop to show it)
};

// The exit code of a run that ends with the report of code.
uint32_t ReportExitCode(uint32_t code);
// The exit code of a run abandoned at a question: silentExit for a silent run, which took
// the question's safe answer, else ExitAbandoned.
uint32_t AbandonCode(const SetupSession& session, uint32_t silentExit);
// Ends Setup at once with code and writes the code to the log.
[[noreturn]] void EndSetup(uint32_t code);

// Ends a run whose /LOG= file cannot be written, or is one that Setup itself reads or
// writes (ownFile), before anything is written: the log is dropped and the refusal
// reported. Returns RunLogNotWritten.
uint32_t RefuseRunLog(const SetupSession& session, bool ownFile);

// Shows the message of code with the buttons "OK" and "Go to website"; the second opens
// the web site. A detail follows the message on a line of its own; for a refused package
// or uninstall log the detail (the reader's message) takes the message's place, and for
// PackageRemoved it is the program's name. Returns the run's exit code (ReportExitCode).
uint32_t ReportSetupError(const SetupSession& session, uint32_t code, const char* detail = nullptr);
// Composes the message of code into message (600 bytes).
void ComposeSetupError(uint32_t code, const char* detail, char* message);
// The question after the Windows error met writing the file shownName (600 bytes):
// "Cannot write ", the name and the cause (for a full disk: that programName needs
// neededKb). A file in use keeps the question of old: the name alone, or for the program
// file (runningProgram is then the program's name, else null) the name followed by
// separator and "Is <program> still running?" (the box has no separator; the log ". ").
void ComposeWriteQuestion(const char* shownName, const char* runningProgram, const char* programName, uint32_t error,
                          uint32_t neededKb, const char* separator, char* question);

// Asks text with two buttons in the font of mode (LargeMessageMode or SmallMessageMode).
// Returns FirstButtonAnswer or SecondButtonAnswer (also for Escape). A silent run shows
// nothing and takes silentAnswer, the question's safe answer. The log gets both, the
// question as logged when given (the same words as sentences), else as text.
uint32_t Ask(const SetupSession& session, const char* text, const char* first, const char* second, uint32_t mode,
             uint32_t silentAnswer, HWND owner = nullptr, const char* logged = nullptr);
// Asks and ends Setup at once when the answer is the second button; a silent run takes
// that answer and ends with silentExit.
void AskOrAbandon(const SetupSession& session, const char* text, const char* first, const char* second,
                  uint32_t mode, uint32_t silentExit, const char* logged = nullptr);
// Asks whether to try again after error met writing the file shownName (see
// ComposeWriteQuestion). True for the first button; a silent run takes the second.
bool AskToRetryWrite(const SetupSession& session, const char* shownName, const char* runningProgram,
                     const char* programName, DWORD error, uint32_t neededKb);
// A notice with "OK" and "Go to website"; the second opens the web site. A silent run
// only logs it.
void NoticeWithWebsite(const SetupSession& session, const char* text, HWND owner);
void OpenWebSite();
