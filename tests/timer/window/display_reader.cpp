// Reading an accessible object of another process through oleacc.
#include "display_reader.h"

#include <oleacc.h>
#include <tlhelp32.h>

#include <cstdlib>
#include <sstream>

namespace {

// Takes over text and frees it, so a caller must not use the BSTR afterwards; null gives an empty
// string.
std::string Narrow(BSTR text) {
  if (!text) return "";
  char out[2048] = "";
  WideCharToMultiByte(CP_ACP, 0, text, -1, out, sizeof out, nullptr, nullptr);
  SysFreeString(text);
  return out;
}

}  // namespace

AccessibleReading ReadAccessible(HWND window) {
  // COM is set up per thread, and this runs only on the first call, so later calls belong on the
  // same thread.
  static const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  (void)initialised;
  AccessibleReading reading;
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&object))) ||
      !object)
    return reading;
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  BSTR value = nullptr;
  VARIANT role;
  VariantInit(&role);
  reading.found = SUCCEEDED(object->get_accName(self, &name));
  if (SUCCEEDED(object->get_accValue(self, &value))) reading.value = Narrow(value);
  // A role may also come as a string; only a numeric one is taken.
  if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) reading.role = role.lVal;
  reading.name = Narrow(name);
  object->Release();
  return reading;
}

long SpokenSeconds(const std::string& value) {
  std::istringstream words(value);
  long total = 0;
  bool any = false;
  long number = 0;
  std::string unit;
  // Reads number and unit in pairs: "1 Hour 2 Minutes 5 Seconds" gives 3600 + 120 + 5 = 3725.
  // Units match by their beginning, so plurals pass; an unknown unit, or no pair at all, gives -1.
  while (words >> number >> unit) {
    long scale = unit.rfind("Day", 0) == 0 ? 86400 : unit.rfind("Hour", 0) == 0 ? 3600
               : unit.rfind("Minute", 0) == 0 ? 60 : unit.rfind("Second", 0) == 0 ? 1 : 0;
    if (scale == 0) return -1;
    total += number * scale;
    any = true;
  }
  return any ? total : -1;
}

bool ProcessHasModule(DWORD processId, const char* name) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  MODULEENTRY32 module{};
  // Module32First fails unless the size is filled in beforehand.
  module.dwSize = sizeof module;
  bool found = false;
  for (BOOL more = Module32First(snapshot, &module); more && !found; more = Module32Next(snapshot, &module))
    found = lstrcmpiA(module.szModule, name) == 0;
  CloseHandle(snapshot);
  return found;
}
