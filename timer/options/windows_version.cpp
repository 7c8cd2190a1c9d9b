/*
 * Turns the running system's version into a line of text and a numeric code. ReadWindowsVersion
 * collects the system's answers in a record, and DescribeVersionRecord works from that record
 * alone. The text grows by appending, so the order is fixed: name, then edition, then service
 * pack.
 */
#include "windows_version.h"

#include <windows.h>

#include "options.h"
#include "text.h"
#include "wide.h"

namespace {

struct VersionName {
  uint32_t major;
  uint32_t minor;
  const char* text;
  uint32_t code;
};

// 5.1 is chosen separately: its name depends on the edition.
constexpr VersionName VersionNames[] = {
    {5, 0, "Windows 2000", 16},
    {5, 2, "Windows Server 2003 family", 23},
    {6, 0, "Windows Vista", 24},
    {6, 1, "Windows 7", 25},
};

uint32_t NameVersion(const WindowsVersionRecord& record, char* buffer) {
  if (record.major == 5 && record.minor == 1) {
    // The tablet test comes first, so a record with both flags set gives code 22.
    if (record.tabletPc) return CopyText("Windows XP Tablet PC Edition", buffer), 22;
    if (record.mediaCenter) return CopyText("Windows XP Media Center Edition", buffer), 21;
    return CopyText("Windows XP", buffer), 19;
  }
  for (const VersionName& name : VersionNames) {
    if (name.major == record.major && name.minor == record.minor) {
      CopyText(name.text, buffer);
      return name.code;
    }
  }
  CopyText(record.major == 6 ? "Unknown Window 2000" : "Unknown OS", buffer);
  return 0;
}

}  // namespace

uint32_t DescribeVersionRecord(const WindowsVersionRecord& record, char* buffer) {
  if (!record.ntFamily) {
    CopyText("Unknown OS", buffer);
    return 0;
  }
  uint32_t code = NameVersion(record, buffer);
  // A 5.1 workstation record without VER_SUITE_PERSONAL and with servicePack "Service Pack 2"
  // becomes "Windows XP Professional, Service Pack 2". The edition does not alter the code, which
  // stays 19.
  if (record.extended) {
    if (record.productType == VER_NT_WORKSTATION)
      AppendText(buffer, (record.suiteMask & VER_SUITE_PERSONAL) ? " Home Edition" : " Professional");
    else if (record.productType == VER_NT_SERVER)
      AppendText(buffer, " Server");
  }
  if (record.servicePack[0] != 0) {
    AppendText(buffer, ", ");
    AppendText(buffer, record.servicePack);
  }
  return code;
}

WindowsVersionRecord ReadWindowsVersion() {
  WindowsVersionRecord record = {};
  OSVERSIONINFOEXW info = {};
  // GetVersionExW tells the two structures apart by this size. If the longer one is refused, the
  // shorter is tried, and extended stays 0 so that no edition is named.
  info.dwOSVersionInfoSize = sizeof(info);
  if (GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info))) {
    record.extended = 1;
    record.productType = info.wProductType;
    record.suiteMask = info.wSuiteMask;
  } else {
    info = {};
    info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
    // When this fails too, the record is still all zero, and its ntFamily of 0 leads to "Unknown
    // OS" and code 0.
    if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info))) return record;
  }
  record.ntFamily = info.dwPlatformId == VER_PLATFORM_WIN32_NT;
  record.major = info.dwMajorVersion;
  record.minor = info.dwMinorVersion;
  record.tabletPc = GetSystemMetrics(SM_TABLETPC) != 0;
  record.mediaCenter = GetSystemMetrics(SM_MEDIACENTER) != 0;
  Narrow(info.szCSDVersion, record.servicePack, sizeof(record.servicePack));
  return record;
}

uint32_t DescribeWindowsVersion(char* buffer) {
  return DescribeVersionRecord(ReadWindowsVersion(), buffer);
}
