/*
 * Checks the text and numeric code made from a Windows version, and the percent-encoding of text.
 * Hand-built records go through DescribeVersionRecord, so versions other than the running one can
 * be tested. DescribeWindowsVersion is then compared with what GetVersionExA reports on this
 * system. The encoding test stands apart and shares no state with the others.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "options.h"
#include "windows_version.h"

namespace {

struct VersionCase {
  WindowsVersionRecord record;
  const char* text;
  uint32_t code;
};

// Builds a record with the fixed flags set to 1; tests clear extended or ntFamily afterwards where
// they need to. The pack text is copied without a length check, so it must fit servicePack with
// its terminating zero.
WindowsVersionRecord Nt(uint32_t major, uint32_t minor, uint32_t productType, uint32_t suite, const char* pack,
                        uint32_t tablet = 0, uint32_t media = 0) {
  WindowsVersionRecord record = {1, major, minor, 1, productType, suite, tablet, media, {}};
  std::strcpy(record.servicePack, pack);
  return record;
}

TEST(DescribeWindowsVersion, NamesEachVersionOfTheTable) {
  // With extended cleared the edition is left out, but the service pack and code 19 stay. With
  // ntFamily cleared, 4.10 gives just "Unknown OS", without its pack "A".
  WindowsVersionRecord plainXp = Nt(5, 1, 0, 0, "Service Pack 2");
  plainXp.extended = 0;
  WindowsVersionRecord nineX = Nt(4, 10, VER_NT_WORKSTATION, 0, "A");
  nineX.ntFamily = 0;
  // The 5.1 rows show that more than the version number decides: the tablet flag gives code 22,
  // media alone 21, neither 19. Unknown versions give code 0 but keep the edition, and 6.2 has an
  // unknown text of its own. Texts are compared exactly, spelling included.
  const VersionCase cases[] = {
      {Nt(5, 0, VER_NT_WORKSTATION, 0, ""), "Windows 2000 Professional", 16},
      {Nt(5, 1, VER_NT_WORKSTATION, 0, "Service Pack 3"), "Windows XP Professional, Service Pack 3", 19},
      {Nt(5, 1, VER_NT_WORKSTATION, VER_SUITE_PERSONAL, ""), "Windows XP Home Edition", 19},
      {Nt(5, 1, VER_NT_WORKSTATION, 0, "", 1, 1), "Windows XP Tablet PC Edition Professional", 22},
      {Nt(5, 1, VER_NT_WORKSTATION, 0, "", 0, 1), "Windows XP Media Center Edition Professional", 21},
      {Nt(5, 2, VER_NT_SERVER, 0, "Service Pack 1"), "Windows Server 2003 family Server, Service Pack 1", 23},
      {Nt(5, 2, VER_NT_DOMAIN_CONTROLLER, 0, ""), "Windows Server 2003 family", 23},
      {Nt(5, 3, VER_NT_WORKSTATION, 0, ""), "Unknown OS Professional", 0},
      {Nt(6, 0, VER_NT_WORKSTATION, VER_SUITE_PERSONAL, ""), "Windows Vista Home Edition", 24},
      {Nt(6, 1, VER_NT_WORKSTATION, 0, "Service Pack 1"), "Windows 7 Professional, Service Pack 1", 25},
      {Nt(6, 2, VER_NT_WORKSTATION, 0, ""), "Unknown Window 2000 Professional", 0},
      {Nt(10, 0, VER_NT_WORKSTATION, 0, ""), "Unknown OS Professional", 0},
      {plainXp, "Windows XP, Service Pack 2", 19},
      {nineX, "Unknown OS", 0},
  };
  for (const VersionCase& c : cases) {
    char text[600];
    uint32_t code = DescribeVersionRecord(c.record, text);
    EXPECT_STREQ(c.text, text) << "version " << c.record.major << "." << c.record.minor;
    EXPECT_EQ(c.code, code) << c.text;
  }
}

TEST(DescribeWindowsVersion, DescribesTheRunningSystemFromItsVersionCalls) {
  OSVERSIONINFOEXA info = {};
  // GetVersionExA tells the extended structure from the plain one by this size, so it must be set
  // before the call.
  info.dwOSVersionInfoSize = sizeof(info);
  ASSERT_TRUE(GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info)));
  // The expected text and code hold for 6.1 workstations only, so other systems skip the test
  // instead of failing it.
  if (info.dwMajorVersion != 6 || info.dwMinorVersion != 1 || info.wProductType != VER_NT_WORKSTATION)
    GTEST_SKIP() << "the test prefix reports " << info.dwMajorVersion << "." << info.dwMinorVersion
                 << ", not the Windows 7 workstation this check knows";
  char text[600];
  uint32_t code = DescribeWindowsVersion(text);
  std::string expected = "Windows 7 Professional";
  if (info.szCSDVersion[0]) expected += std::string(", ") + info.szCSDVersion;
  EXPECT_EQ(expected, text);
  EXPECT_EQ(25u, code);
}

TEST(PercentEncode, KeepsUnreservedBytesAndEncodesTheRest) {
  const struct {
    const char* text;
    const char* encoded;
  } cases[] = {
      {"v121 Windows 7 Professional, Service Pack 1", "v121%20Windows%207%20Professional%2C%20Service%20Pack%201"},
      {"a-b.c_d~e", "a-b.c_d~e"},
      {"&=?#%+/", "%26%3D%3F%23%25%2B%2F"},
      {"\xE9\x01", "%E9%01"},
      {"", ""},
  };
  for (const auto& c : cases) {
    // An encoded byte takes up to three characters. The longest text here has 43, so at most 130
    // with the terminating zero. The \xE9 case covers a byte that is negative where char is
    // signed.
    char out[200];
    PercentEncode(c.text, out);
    EXPECT_STREQ(c.encoded, out) << "for " << c.text;
  }
}

}  // namespace
