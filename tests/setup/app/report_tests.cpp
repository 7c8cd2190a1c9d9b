// Setup's report messages and the bounded text composition its paths and messages use.
#include <gtest/gtest.h>
#include <string>
#include "report.h"
#include "bounded_text.h"

namespace {

// Checks the texts that Setup shows or logs, the exit code of each report, and the append
// functions for fixed buffers. Most tests walk a table of inputs and expected results and name the
// failing row. The buffers are PathSize, 600 bytes, so the longest text is 599 characters and a
// terminator. Where overruns matter, a '#' stands just past the allowed end and must survive the
// call.
const char* const MissingPackage =
    "Install Error; cannot find or open data file. Please check that archive is fully UnZipped "
    "into the same directory as the Setup program.";

// One report: a null or empty Detail asks for the code's own wording.
struct ReportCase {
  uint32_t Code;
  const char* Detail;
  const char* Expected;
};

TEST(ReportSetupError, ComposesTheMessageOfEachCode) {
  // What a detail does depends on the code. For BadPackage it replaces the first sentence and
  // "Nothing was installed." still follows; for NotInCatalog it goes on a new line after the fixed
  // text; for PackageRemoved it is the name put before "Removed". Codes 12 and 0 have no wording
  // of their own and get the numbered message.
  const ReportCase cases[] = {
      {PackageNotFound, nullptr, MissingPackage},
      {PackageNotOpened, nullptr, MissingPackage},
      {OutOfMemory, nullptr, "Memory allocation error"},
      {NothingToUninstall, nullptr, "Nothing to UnInstall!"},
      {NotInCatalog, nullptr, "Not in catalog!"},
      {NoUninstallLog, nullptr, "No UnInstall File"},
      {PackageRemoved, "Quib", "Quib Removed"},
      {NoTempFolder, nullptr, "Cannot find Temp Dir"},
      {12, nullptr, "Error (12) - Please EMail us!"},
      {0, nullptr, "Error (0) - Please EMail us!"},
      {BadPackage, nullptr,
       "Install Error; the data file is damaged or was not made for this Setup program. Nothing "
       "was installed."},
      {BadPackage, "A name is bad.", "A name is bad. Nothing was installed."},
      {BadUninstallLog, "", "UnInstall Error; the uninstall file is damaged. Nothing was removed."},
      {BadUninstallLog, "The log is bad.", "The log is bad. Nothing was removed."},
      {NotInCatalog, "more", "Not in catalog!\r\nmore"},
      {CatalogInUse, nullptr,
       "Setup's catalog is in use by another Setup. Please try again when that Setup has finished."},
      {LogNameTaken, "Install Error; Bravo cannot be installed beside Alfa.",
       "Install Error; Bravo cannot be installed beside Alfa. Nothing was installed."},
      {InstallFolderRefused, "The folder is bad.", "The folder is bad. Nothing was installed."},
      {DamagedPackage, nullptr,
       "Install Error; the data file is damaged or incomplete. Please download the archive again "
       "and UnZip it fully into the same directory as the Setup program. Nothing was installed."},
  };
  for (const ReportCase& c : cases) {
    char message[PathSize];
    ComposeSetupError(c.Code, c.Detail, message);
    EXPECT_STREQ(c.Expected, message) << "code " << c.Code;
  }
}

TEST(ReportSetupError, CutsALongDetailToItsBuffer) {
  std::string detail(1000, 'x');
  // The 8 spare bytes belong to the test, so a write past the 600 lands in memory it can inspect.
  char message[PathSize + 8];
  FillMemory(message, sizeof message, '#');
  ComposeSetupError(BadPackage, detail.c_str(), message);
  // Of the 1000 characters 599 are kept, with the terminator at index 599, so index 600 must still
  // hold its '#'.
  EXPECT_EQ(PathSize - 1, strlen(message)) << "the message fills the 600-byte buffer and no more";
  EXPECT_EQ('#', message[PathSize]) << "nothing is written past the buffer";
}

TEST(ReportExitCode, IsZeroAfterAnUninstallAndTheCodeOfEachFailure) {
  const uint32_t failures[] = {PackageNotFound, PackageNotOpened, OutOfMemory,    NothingToUninstall,
                               NotInCatalog,    NoUninstallLog,   NoTempFolder,   BadPackage,
                               BadUninstallLog, BadCatalog,       DamagedPackage, LogNameTaken,
                               CatalogInUse,    InstallFolderRefused};
  // PackageRemoved is reported like the failures but means success, so it is the one code here
  // that does not pass through unchanged.
  EXPECT_EQ(0u, ReportExitCode(PackageRemoved)) << "a finished uninstall ends with 0";
  for (uint32_t code : failures) EXPECT_EQ(code, ReportExitCode(code)) << "the report of code " << code;
  // A caller can tell a cancelled, abandoned or incompletely recorded run from a reported failure
  // only while these values stay apart.
  for (uint32_t other : {ExitCancelled, ExitAbandoned, ExitRecordIncomplete})
    for (uint32_t code : failures) EXPECT_NE(other, code) << "the endings have codes of their own";
}

// RunningProgram is the program to ask about, or null when there is none to name.
struct WriteCase {
  uint32_t Error;
  const char* RunningProgram;
  const char* Expected;
};

TEST(ComposeWriteQuestion, NamesTheCauseAndKeepsTheQuestionOfAFileInUse) {
  // The question about a running program comes only with a sharing violation: the row for
  // ERROR_HANDLE_DISK_FULL also names one, yet its text gives just the cause. An error without
  // wording of its own, such as ERROR_CRC, is shown by its number, 23.
  const WriteCase cases[] = {
      {ERROR_SHARING_VIOLATION, "Quib", "Cannot write Quib.exeIs Quib still running?"},
      {ERROR_LOCK_VIOLATION, nullptr, "Cannot write Quib.exe"},
      {ERROR_DISK_FULL, nullptr, "Cannot write Quib.exe: the disk is full. Quib needs 1501 Kb of free disk space to install."},
      {ERROR_HANDLE_DISK_FULL, "Quib",
       "Cannot write Quib.exe: the disk is full. Quib needs 1501 Kb of free disk space to install."},
      {ERROR_ACCESS_DENIED, nullptr, "Cannot write Quib.exe: it is read-only, or Setup may not write to its folder."},
      {ERROR_WRITE_PROTECT, nullptr, "Cannot write Quib.exe: it is read-only, or Setup may not write to its folder."},
      {ERROR_PATH_NOT_FOUND, nullptr, "Cannot write Quib.exe: its folder does not exist and cannot be made."},
      {ERROR_FILENAME_EXCED_RANGE, nullptr, "Cannot write Quib.exe: its path is too long or not a valid name."},
      {ERROR_READ_FAULT, nullptr, "Cannot write Quib.exe: Setup cannot read its own files any more."},
      {ERROR_CRC, nullptr, "Cannot write Quib.exe: Windows reports error 23."},
  };
  for (const WriteCase& c : cases) {
    char question[PathSize];
    // The empty separator is why the first row expects "Quib.exeIs" with nothing between the two
    // sentences; 1501 is the figure that the disk-full text shows in Kb.
    ComposeWriteQuestion("Quib.exe", c.RunningProgram, "Quib", c.Error, 1501, "", question);
    EXPECT_STREQ(c.Expected, question) << "error " << c.Error;
  }
  char logged[PathSize];
  // The same error with ". " as the separator gives two proper sentences.
  ComposeWriteQuestion("Quib.exe", "Quib", "Quib", ERROR_SHARING_VIOLATION, 0, ". ", logged);
  EXPECT_STREQ("Cannot write Quib.exe. Is Quib still running?", logged) << "the log's form reads as sentences";
}

struct AppendCase {
  size_t Before;  // characters already in the buffer
  size_t Added;   // characters appended
  bool Whole;     // the whole text fitted
  size_t After;   // characters in the buffer afterwards
};

TEST(BoundedAppend, CopiesWhatFitsAndSaysWhetherAllDid) {
  // The rows sit on both sides of the limit: 590 + 9 makes 599 and fits, while 590 + 10 keeps 9 of
  // the 10 characters and returns false. Appending nothing counts as fitting.
  const AppendCase cases[] = {
      {0, 0, true, 0},       {0, 599, true, 599},  {0, 600, false, 599},
      {590, 9, true, 599},   {590, 10, false, 599}, {599, 1, false, 599},
  };
  for (const AppendCase& c : cases) {
    char buffer[PathSize + 1];
    buffer[PathSize] = '#';
    std::string before(c.Before, 'a'), added(c.Added, 'b');
    // The extra byte is the terminator, which BoundedAppend needs to find the end of the text.
    // With 599 characters it lands at index 599, just before the '#'.
    CopyMemory(buffer, before.c_str(), c.Before + 1);
    EXPECT_EQ(c.Whole, BoundedAppend(buffer, PathSize, added.c_str())) << c.Before << " + " << c.Added;
    EXPECT_EQ(c.After, strlen(buffer)) << c.Before << " + " << c.Added;
    EXPECT_EQ('#', buffer[PathSize]) << "nothing past the buffer";
  }
}

// Each piece is appended in turn; the result is false when any piece is cut, also one
// before pieces that no longer find any room.
TEST(AppendTexts, AppendsEachPieceAndSaysWhetherAllFitted) {
  char buffer[PathSize + 1] = "x";
  buffer[PathSize] = '#';
  EXPECT_TRUE(AppendTexts(buffer, "ab", "", "cd"));
  EXPECT_STREQ("xabcd", buffer);
  EXPECT_TRUE(AppendTexts(buffer, "e", "f"));
  EXPECT_STREQ("xabcdef", buffer);
  // The buffer holds 7 characters, so this piece is 600 - 1 - 7 - 1 = 591 long and brings it to
  // 598. That leaves room for one more: "hi" is cut to "h" and "j" finds none.
  std::string fills(PathSize - 1 - 7 - 1, 'g');
  EXPECT_FALSE(AppendTexts(buffer, fills.c_str(), "hi", "j")) << "the second piece is cut";
  EXPECT_EQ(std::string("xabcdef") + fills + "h", buffer) << "what fits of it stays, the third finds no room";
  EXPECT_EQ('#', buffer[PathSize]) << "nothing past the buffer";
  char first[PathSize] = "";
  // The first piece loses one of its 600 characters. The empty pieces after it fit, but must not
  // turn the result back to true.
  EXPECT_FALSE(AppendTexts(first, std::string(PathSize, 'k').c_str(), "", ""));
  EXPECT_EQ(PathSize - 1, strlen(first));
}

TEST(BoundedAppendNumber, WritesEveryValueUnsigned) {
  // The last two values have the top bit set and would come out negative if the number were
  // handled as signed.
  const std::pair<uint32_t, const char*> cases[] = {
      {0, "0"}, {7, "7"}, {2147483647u, "2147483647"}, {2147483648u, "2147483648"}, {4294967295u, "4294967295"},
  };
  for (const auto& [number, expected] : cases) {
    char buffer[PathSize] = "x";
    EXPECT_TRUE(BoundedAppendNumber(buffer, PathSize, number));
    EXPECT_EQ(std::string("x") + expected, buffer);
  }
  // Two characters and a terminator leave one free byte, so only the first digit of 123 goes in.
  char small[4] = "ab";
  EXPECT_FALSE(BoundedAppendNumber(small, sizeof small, 123)) << "what does not fit is cut and said so";
  EXPECT_STREQ("ab1", small);
}

TEST(BoundedAppend, TerminatesAnUnterminatedBuffer) {
  char buffer[8];
  FillMemory(buffer, sizeof buffer, 'z');
  // With no terminator in the 8 bytes, the search for the end must stop at the given size. The
  // text is then closed at its last byte, leaving 7 characters, and the "x" is refused.
  EXPECT_FALSE(BoundedAppend(buffer, sizeof buffer, "x"));
  EXPECT_EQ(7u, strlen(buffer));
}

}  // namespace
