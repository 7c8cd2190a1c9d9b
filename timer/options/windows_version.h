// The facts about the running Windows that its description is made from, kept apart
// from the system calls that gather them so that every version can be described in tests.
#pragma once
#include <cstdint>

struct WindowsVersionRecord {
  uint32_t ntFamily;      // 1 for the NT family
  uint32_t major;
  uint32_t minor;
  uint32_t extended;      // 1 when productType and suiteMask are known
  uint32_t productType;   // VER_NT_WORKSTATION, VER_NT_SERVER, ...
  uint32_t suiteMask;
  uint32_t tabletPc;      // GetSystemMetrics(SM_TABLETPC) not 0
  uint32_t mediaCenter;   // GetSystemMetrics(SM_MEDIACENTER) not 0
  char servicePack[128];
};

// Writes the description of record into buffer (600 bytes) and returns the version code.
uint32_t DescribeVersionRecord(const WindowsVersionRecord& record, char* buffer);
// The record of the running system.
WindowsVersionRecord ReadWindowsVersion();
