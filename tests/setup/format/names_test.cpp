// The plain-name, key, log-name and folder checks.
#include <gtest/gtest.h>

#include "setup/format/names.h"

namespace {

// Shared by the tests whose check takes a single text. A failure prints Text between quotes, so an
// empty string or a space at the end can be seen.
struct NameCase {
  const char* Text;
  bool Expected;
};

TEST(Names, PlainNames) {
  // A device name is looked for in the part before the first dot, without regard to case or to
  // spaces before that dot: con.fig, CON.tar.gz and "nul .txt" are refused. The whole part has to
  // match, so cone.fig, CONSOLE and COM10 pass. Byte b9 alone is the superscript one in Latin-1.
  const NameCase cases[] = {
      {"Quib.exe", true}, {"ReadMe.htm", true}, {"a", true}, {" lead", true}, {"cone.fig", true}, {"con.fig", false},
      {"CONSOLE", true}, {"COM10", true}, {"LPT", true}, {"a..b", true}, {"\xe9t\xe9.txt", true},
      {"", false}, {".", false}, {"..", false}, {"x.", false}, {"x ", false}, {"a\\b", false},
      {"a/b", false}, {"C:", false}, {"a:b", false}, {"a*", false}, {"a?", false}, {"\"a\"", false},
      {"<a", false}, {"a>", false}, {"a|b", false}, {"a\tb", false}, {"\x1f", false},
      {"CON", false}, {"con", false}, {"PRN", false}, {"AUX", false}, {"NUL", false},
      {"NUL.txt", false}, {"nul .txt", false}, {"COM1", false}, {"com9.log", false}, {"LPT1", false},
      {"lpt9", false}, {"COM\xb9", false}, {"CONIN$", false}, {"conout$", false}, {"CON.tar.gz", false},
      // UTF-8: the superscript digits are two bytes; other letters are no device.
      {"COM\xc2\xb9", false}, {"lpt\xc2\xb3.txt", false}, {"COM\xc2\xb2 .log", false}, {"COM\xc2\xbc", true},
      {"\xd0\x9f\xd1\x80\xd0\xbe", true}, {"\xe8\xa8\x88\xe6\x99\x82 Quib", true}, {"C\xc3\xb6M1", true},
  };
  for (const NameCase& c : cases) EXPECT_EQ(IsPlainName(c.Text), c.Expected) << '"' << c.Text << '"';
}

TEST(Names, PackageKeys) {
  // Four characters are needed: QUI has three and QUIBX five. In the last row the literal is split
  // before B because B is a hex digit and would otherwise be taken into the escape \xe9.
  const NameCase cases[] = {
      {"QUIB", true}, {"ab_9", true}, {"-__-", true}, {"Z0z9", true}, {"QUI", false}, {"QUIBX", false},
      {"", false}, {"QU.B", false}, {"QU B", false}, {"Q/IB", false}, {"QU\xe9" "B", false},
  };
  for (const NameCase& c : cases) EXPECT_EQ(IsPackageKey(c.Text), c.Expected) << '"' << c.Text << '"';
}

TEST(Names, LogNames) {
  // Eight characters are accepted and nine refused. Plovane is reserved in either case, but only
  // as the whole name, so Plovane2 passes.
  const NameCase cases[] = {
      {"Quib", true}, {"Eightchr", true}, {"Plovane2", true}, {"Ninechars", false}, {"", false},
      {"Plovane", false}, {"plovane", false}, {"..", false}, {"a\\b", false}, {"NUL", false},
  };
  for (const NameCase& c : cases) EXPECT_EQ(IsLogName(c.Text), c.Expected) << '"' << c.Text << '"';
}

TEST(Names, ProgramNames) {
  // The limit of eight characters for log names does not hold here, while the reserved name
  // Plovane does.
  const NameCase cases[] = {
      {"Quib", true},     {"Plovane2", true},  {"Plovane.exe", true}, {"A long name of a program", true},
      {"Plovane", false}, {"PLOVANE", false},  {"plovane", false},    {"..", false},
      {"a\\b", false},   {"", false},
  };
  for (const NameCase& c : cases) EXPECT_EQ(IsProgramName(c.Text), c.Expected) << '"' << c.Text << '"';
}

struct InsideCase {
  const char* Path;
  const char* Folder;
  bool Expected;
};

TEST(Names, FolderOrInside) {
  // A shared beginning is not enough: Plovane2 starts with the folder's path but has no backslash
  // where that path ends. An empty folder contains nothing, although an empty text begins any
  // path.
  const InsideCase cases[] = {
      {"C:\\L\\Vostrane\\Plovane", "C:\\L\\Vostrane\\Plovane", true},
      {"c:\\l\\vostrane\\PLOVANE", "C:\\L\\Vostrane\\Plovane", true},
      {"C:\\L\\Vostrane\\Plovane\\Sub", "C:\\L\\Vostrane\\Plovane", true},
      {"C:\\L\\Vostrane\\Plovane2", "C:\\L\\Vostrane\\Plovane", false},
      {"C:\\L\\Vostrane", "C:\\L\\Vostrane\\Plovane", false},
      {"C:\\L\\Vostrane\\Quib", "C:\\L\\Vostrane\\Plovane", false},
      {"C:\\L", "", false},
  };
  for (const InsideCase& c : cases)
    EXPECT_EQ(IsFolderOrInside(c.Path, c.Folder), c.Expected) << c.Path << " in " << c.Folder;
}

TEST(Names, AbsoluteFolderPaths) {
  // The path needs a drive or a server with a share, and a backslash at its end. The parts between
  // are held to the plain-name rules, so an empty part, "a." and CON are refused.
  const NameCase cases[] = {
      {"C:\\Program Files\\Quib\\", true}, {"c:\\", true}, {"D:\\a\\b c\\", true},
      {"\\\\server\\share\\", true}, {"\\\\server\\share\\Quib\\", true},
      {"", false}, {"Quib\\", false}, {"\\Quib\\", false}, {"C:Quib\\", false}, {"C:\\Quib", false},
      {"C:\\..\\", false}, {"C:\\a\\..\\b\\", false}, {"C:\\a\\.\\", false}, {"C:\\a\\\\b\\", false},
      {"C:\\a/..\\", false}, {"C:\\a\\b:c\\", false}, {"C:\\CON\\", false}, {"C:\\a.\\", false},
      {"\\\\server\\", false}, {"\\\\?\\C:\\x\\", false}, {"\\\\.\\C:\\", false}, {"1:\\a\\", false},
      // In UTF-8, as a log's whole folder: C:\Программы\計時 Quib\ and its bad forms.
      {"C:\\\xd0\x9f\xd1\x80\xd0\xbe\\\xe8\xa8\x88\xe6\x99\x82 Quib\\", true},
      {"C:\\\xd0\x9f\xd1\x80\xd0\xbe\\..\\", false}, {"C:\\\xd0\x9f\\COM\xc2\xb9\\", false},
      {"C:\\\xd0\x9f\\nul.\xd0\x9f\\", false},
  };
  for (const NameCase& c : cases) EXPECT_EQ(IsAbsoluteFolderPath(c.Text), c.Expected) << '"' << c.Text << '"';
}

}  // namespace
