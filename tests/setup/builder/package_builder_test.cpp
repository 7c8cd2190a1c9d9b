// The package builder: a description and its files give exactly the hand-made package
// bytes; what the format cannot carry or Setup would refuse is refused with a reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "golden.h"
#include "setup/builder/package_builder.h"
#include "setup/format/package_integrity.h"

namespace {

// Keeps the input files in one scratch folder and takes description text through parsing and then
// building, with the package held in memory. The suite's set-up writes the files once, before the
// tests whose descriptions name them. Describe varies one field of a known good description, so
// that a refusal can be traced to that field, and Build joins the two steps and hands back the
// message. Expected packages are edited and sealed separately, then compared with the built bytes.
// The folder's name ends in a slash, so a file name can be appended directly.
std::string Folder() {
  static std::string folder = [] {
    std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "quibpack_test";
    // The subfolder must exist before sub/A.TXT is written, because fopen creates no folders.
    std::filesystem::create_directories(path / "sub");
    return path.string() + "/";
  }();
  return folder;
}

void WriteFile(const std::string& name, const std::string& bytes) {
  std::FILE* file = std::fopen((Folder() + name).c_str(), "wb");
  ASSERT_NE(file, nullptr) << name;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

const char* const GoldenDescription[] = {
    "# the hand-made package",   "name=Quib",  "purpose=A timer", "version=1.205",
    "licence=licence.txt",       "key=QUIB",   "log=Quib",        "flags=norunchoice,oftenrunning",
    "file=a.txt",                "file=ReadMe.htm", "run=notepad.exe", "runparams=x",
    "regroot=HKCU",              "regkey=Soft", "regvalue=V",
};

class PackageBuilder : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    WriteFile("licence.txt", "Yes");
    WriteFile("a.txt", "hello");
    WriteFile("ReadMe.htm", "");
    WriteFile("abcdefghijklmnopq.txt", "x");
    // One byte over the 512000 that a file may have; long.txt below is likewise one byte over the
    // 4095 of a licence.
    WriteFile("big.bin", std::string(512001, 'b'));
    WriteFile("sub/A.TXT", "other");
    WriteFile("long.txt", std::string(4096, 'L'));
    WriteFile("lines.txt", "one\ntwo\r\nthree\n");
  }

  // The golden description with the line of `field` replaced by `line` (or `line`
  // added when no line has that field).
  static std::string Describe(const char* field = nullptr, const std::string& line = "") {
    std::string text;
    bool replaced = false;
    for (const char* golden : GoldenDescription) {
      // The '=' must follow directly, so "run" does not match the runparams line. "file" matches
      // two golden lines, and both are replaced.
      bool match = field != nullptr && std::strncmp(golden, field, std::strlen(field)) == 0 &&
                   golden[std::strlen(field)] == '=';
      text += (match ? line : std::string(golden)) + "\r\n";
      replaced = replaced || match;
    }
    // Without a field this adds an empty line, so even the unchanged description mixes \r\n with
    // \n and holds a blank line.
    if (!replaced) text += line + "\n";
    return text;
  }

  static bool Build(const std::string& text, MemoryFile* out, std::string* why) {
    static PackageDescription description;
    char message[600] = "";
    // BuildPackage runs only after a successful parse, so the message comes from the first step
    // that refused.
    bool built = ParsePackageDescription(text.c_str(), Folder().c_str(), &description, message) &&
                 BuildPackage(description, out, message);
    *why = message;
    return built;
  }
};

TEST_F(PackageBuilder, WritesTheHandMadePackageByteForByte) {
  MemoryFile out;
  std::string why;
  ASSERT_TRUE(Build(Describe(), &out, &why)) << why;
  EXPECT_EQ(out.Bytes, SealedGoldenPackage()) << "the hand-made bytes with marker and CRC";
  EXPECT_EQ(CheckPackageIntegrity(MemoryFileAccess(&out)), PackageIntegrity::Intact);
}

TEST_F(PackageBuilder, MakesLineBreaksOfTheLicenceCrLfAndTakesAGivenSize) {
  MemoryFile out;
  std::string why;
  ASSERT_TRUE(Build(Describe("licence", "licence=lines.txt") + "sizekb=123\n", &out, &why)) << why;
  const std::string licence = "one\r\ntwo\r\nthree\r\n";
  std::vector<uint8_t> expected = GoldenPackage();
  // Offsets 33 and 68 lie before the licence text at 72, so they stay valid when the splice
  // replaces the 3 bytes of "Yes" with 17.
  PutWord32(expected, 33, 123);
  PutWord32(expected, 68, static_cast<uint32_t>(licence.size()));
  Splice(expected, 72, 3, licence);
  MemoryFile sealed;
  sealed.Bytes = expected;
  // Sealing comes after the edits, since the CRC has to cover the changed bytes.
  ASSERT_TRUE(SealPackage(MemoryFileAccess(&sealed)));
  EXPECT_EQ(out.Bytes, sealed.Bytes);
}

TEST_F(PackageBuilder, RefusesWithAReason) {
  struct Case {
    const char* Field;
    std::string Line;
    const char* Reason;
  };
  std::string sixteenFiles, longPurpose = "purpose=" + std::string(600, 'p');
  for (int i = 0; i < 15; i++) sixteenFiles += std::string(i == 0 ? "" : "\n") + "file=a.txt";
  const Case cases[] = {
      {"name", "name=..", "program name \"..\" is not a plain file name"},
      {"name", "name=a/b", "program name \"a/b\" is not"},
      {"name", "name=CON", "program name \"CON\" is not"},
      {"name", "name=Quib.", "program name \"Quib.\" is not"},
      {"name", "name=Plovane", "program name is the name of Setup's catalog folder"},
      {"name", "name=plovane", "program name is the name of Setup's catalog folder"},
      {"name", "", "no \"name\" line"},
      {"name", "name=Quib\nname=Other", "\"name\" is given twice"},
      {"version", "version=1.22", "version is not a digit, a point and three digits"},
      {"version", "version=1a220", "version is not"},
      {"version", "version=12.20", "version is not"},
      {"key", "key=QUI", "key is not exactly four"},
      {"key", "key=QU.B", "key is not exactly four"},
      {"log", "log=Plovane", "log name \"Plovane\" is not"},
      {"log", "log=Ninechars", "log name \"Ninechars\" is not"},
      {"flags", "flags=fast", "flags are"},
      {"sizekb", "sizekb=12x", "sizekb is not"},
      {"file", "file=missing.txt", "cannot read the file"},
      {"file", "file=abcdefghijklmnopq.txt", "file name \"abcdefghijklmnopq.txt\" is not"},
      {"file", "file=big.bin", "larger than 512000 bytes"},
      {"file", "file=sub/A.TXT", "two files are named \"A.TXT\""},
      {"file", sixteenFiles, "line 24: more than 15 files"},
      {"licence", "licence=long.txt", "licence text is longer than 4095 bytes"},
      {"licence", "licence=missing.txt", "cannot read the licence file"},
      {"run", "", "runparams is given without run"},
      {"regroot", "regroot=HKXX", "regroot is not"},
      {"regkey", "", "needs regroot, a non-empty regkey and regvalue"},
      {"purpose", longPurpose, "longer than 599"},
      {"other", "colour=red", "unknown field \"colour\""},
      {"other", "just words", "not a field=value line"},
  };
  for (const Case& c : cases) {
    MemoryFile out;
    std::string why;
    EXPECT_FALSE(Build(Describe(c.Field, c.Line), &out, &why)) << c.Line;
    // Reasons are matched as fragments, so a row can give just the telling part of a message.
    EXPECT_NE(why.find(c.Reason), std::string::npos) << c.Line << ": expected \"" << c.Reason << "\", got \"" << why << '"';
  }
}

}  // namespace
