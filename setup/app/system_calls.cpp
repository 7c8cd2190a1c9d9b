/*
 * Looks up shell, COM and BSTR functions by name in system DLLs and offers each through a small
 * wrapper. LoadSystemCalls fills the shared function pointers and has to run before the wrappers
 * can reach Windows. Until a pointer is set, its wrapper returns a failure value or does nothing
 * instead of calling through null. Two wrappers also convert between UTF-8 and the wide text
 * Windows takes.
 */
#include "system_calls.h"

#include "system_library.h"
#include "bounded_text.h"
#include "text_forms.h"
#include "common/wide.h"

namespace {

using ShellExecuteCall = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
using GetFolderPathCall = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPWSTR);
using BrowseForFolderCall = PIDLIST_ABSOLUTE(WINAPI*)(LPBROWSEINFOW);
using GetPathFromIDListCall = BOOL(WINAPI*)(PCIDLIST_ABSOLUTE, LPWSTR);
using CoInitializeExCall = HRESULT(WINAPI*)(LPVOID, DWORD);
using CoUninitializeCall = void(WINAPI*)();
using CoCreateInstanceCall = HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*);
using CoTaskMemFreeCall = void(WINAPI*)(LPVOID);
using SysAllocStringCall = BSTR(WINAPI*)(const OLECHAR*);
using SysFreeStringCall = void(WINAPI*)(BSTR);

// Null at program start, which the wrappers read as "not loaded". The DLLs are not freed here, so
// a pointer once set stays valid.
ShellExecuteCall ShellExecuteEntry;
GetFolderPathCall GetFolderPathEntry;
BrowseForFolderCall BrowseForFolderEntry;
GetPathFromIDListCall GetPathFromIDListEntry;
CoInitializeExCall CoInitializeExEntry;
CoUninitializeCall CoUninitializeEntry;
CoCreateInstanceCall CoCreateInstanceEntry;
CoTaskMemFreeCall CoTaskMemFreeEntry;
SysAllocStringCall SysAllocStringEntry;
SysFreeStringCall SysFreeStringEntry;

// The function type comes from the variable passed in, so the compiler cannot check that name
// belongs to it.
template <typename Entry>
bool Take(HMODULE module, const char* name, Entry* entry) {
  *entry = LibraryFunction<Entry>(module, name);
  return *entry != nullptr;
}

}  // namespace

bool LoadSystemCalls() {
  HMODULE shell = LoadSystemLibrary("shell32.dll");
  HMODULE ole = LoadSystemLibrary("ole32.dll");
  HMODULE automation = LoadSystemLibrary("oleaut32.dll");
  // Taken in a statement of its own, so the string functions are available even when a shell or
  // COM function is missing.
  bool strings = automation && Take(automation, "SysAllocString", &SysAllocStringEntry) &&
                 Take(automation, "SysFreeString", &SysFreeStringEntry);
  bool calls = shell && ole && Take(shell, "ShellExecuteW", &ShellExecuteEntry) &&
         Take(shell, "SHGetFolderPathW", &GetFolderPathEntry) &&
         Take(shell, "SHBrowseForFolderW", &BrowseForFolderEntry) &&
         Take(shell, "SHGetPathFromIDListW", &GetPathFromIDListEntry) &&
         Take(ole, "CoInitializeEx", &CoInitializeExEntry) &&
         Take(ole, "CoUninitialize", &CoUninitializeEntry) &&
         Take(ole, "CoCreateInstance", &CoCreateInstanceEntry) &&
         Take(ole, "CoTaskMemFree", &CoTaskMemFreeEntry);
  return calls && strings;
}

HINSTANCE CallShellExecute(HWND owner, const char* verb, const char* file, const char* parameters,
                           const char* folder, int show) {
  // ShellExecute reports success as a value above 32; SE_ERR_NOASSOC is 31, so a caller's usual
  // test sees a failure.
  if (!ShellExecuteEntry) return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_NOASSOC));
  // Each text into a part of one buffer; a null one stays null.
  const char* const texts[4] = {verb, file, parameters, folder};
  wchar_t wide[4][PathSize];
  const wchar_t* given[4];
  // The comma runs the conversion, then yields the buffer. Null must stay null because it has its
  // own meaning: a null verb asks for the default one.
  for (int i = 0; i < 4; ++i) given[i] = texts[i] ? (Utf8ToUtf16(texts[i], wide[i], PathSize), wide[i]) : nullptr;
  return ShellExecuteEntry(owner, given[0], given[1], given[2], given[3], show);
}

HRESULT CallGetFolderPath(int csidl, char* path) {
  if (!GetFolderPathEntry) return E_NOTIMPL;
  wchar_t wide[MAX_PATH] = {};
  HRESULT result = GetFolderPathEntry(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, wide);
  if (FAILED(result)) return result;
  // This can fail after the shell succeeded: 259 units of three UTF-8 bytes each make 777, more
  // than path holds. Then path is empty; on the earlier returns it is untouched.
  return WideToUtf8(wide, path, PathSize) ? S_OK : E_FAIL;
}

PIDLIST_ABSOLUTE CallBrowseForFolder(BROWSEINFOW* browse) {
  // The caller owns the returned list and frees it with CallCoTaskMemFree. Null also means the
  // user cancelled.
  return BrowseForFolderEntry ? BrowseForFolderEntry(browse) : nullptr;
}

BOOL CallGetPathFromIDList(PCIDLIST_ABSOLUTE list, wchar_t* path) {
  return GetPathFromIDListEntry ? GetPathFromIDListEntry(list, path) : FALSE;
}

HRESULT CallCoInitialize() {
  // S_FALSE, for a thread already initialized, is a success too and needs its own
  // CallCoUninitialize.
  return CoInitializeExEntry ? CoInitializeExEntry(nullptr, COINIT_APARTMENTTHREADED) : E_NOTIMPL;
}

void CallCoUninitialize() {
  if (CoUninitializeEntry) CoUninitializeEntry();
}

HRESULT CallCoCreateInstance(REFCLSID type, REFIID wanted, void** object, DWORD context) {
  if (!CoCreateInstanceEntry) return E_NOTIMPL;
  return CoCreateInstanceEntry(type, nullptr, context, wanted, object);
}

void CallCoTaskMemFree(void* block) {
  if (CoTaskMemFreeEntry) CoTaskMemFreeEntry(block);
}

BSTR CallSysAllocString(const wchar_t* text) {
  // The caller releases the result with CallSysFreeString.
  return SysAllocStringEntry ? SysAllocStringEntry(text) : nullptr;
}

void CallSysFreeString(BSTR text) {
  if (SysFreeStringEntry) SysFreeStringEntry(text);
}
