// The DLLs loaded at their first use, and the calls into them.
#include "late_calls.h"

#include <mmsystem.h>
#include <vfw.h>

#include <atomic>
#include <cstdint>

#include "wide.h"

namespace {

// These values index both LateDllNames and LateDllModules, so a new DLL needs its name at the same
// position in the list. LateDllCount must stay last, as it sizes both arrays.
enum LateDll : uint32_t { Shell32, Ole32, ComDlg32, WinMM, MsVfw32, LateDllCount };
constexpr const char* LateDllNames[LateDllCount] = {"shell32.dll", "ole32.dll", "comdlg32.dll", "winmm.dll",
                                                    "msvfw32.dll"};
// Each DLL's module once loaded. Two threads that find it missing at once both load it;
// they get the same module.
std::atomic<HMODULE> LateDllModules[LateDllCount];

// name's address in dll as the type of the declared function, loading the DLL if need be.
template <typename Function>
Function Late(LateDll dll, const char* name) {
  HMODULE module = LateDllModules[dll];
  if (!module) {
    module = LoadSystemLibrary(LateDllNames[dll]);
    if (!module) return nullptr;
    // Only a successful load is stored, so a DLL that could not be loaded is tried again at the
    // next call. Nothing here frees a module, which keeps the function addresses taken from it
    // valid.
    LateDllModules[dll] = module;
  }
  // A missing function gives nullptr just as a missing DLL does, so callers test one pointer for
  // both.
  return LibraryFunction<Function>(module, name);
}

// A folder the shell gave (found) as UTF-8 in path, size bytes.
BOOL TakeFolder(BOOL found, const wchar_t* folder, char* path, uint32_t size) {
  // On failure folder may never have been written, so it is not read and path keeps its old
  // content.
  if (found) Narrow(folder, path, size);
  return found;
}

}  // namespace

HINSTANCE CallShellExecute(HWND owner, const char* file, int show) {
  // decltype takes only the type from the header's declaration. The function itself is not
  // referenced, so this line adds no import that would load the DLL at start.
  auto call = Late<decltype(&ShellExecuteW)>(Shell32, "ShellExecuteW");
  // ShellExecute reports success as a value above 32, so this code reads as a failure to callers
  // that make the usual test.
  if (!call) return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_DLLNOTFOUND));
  return call(owner, nullptr, Wide(file), nullptr, nullptr, show);
}

BOOL CallShellNotifyIcon(DWORD operation, NOTIFYICONDATAW* data) {
  auto call = Late<decltype(&Shell_NotifyIconW)>(Shell32, "Shell_NotifyIconW");
  return call ? call(operation, data) : FALSE;
}

BOOL CallGetSpecialFolderPath(HWND owner, char* path, uint32_t size, int csidl, BOOL create) {
  auto call = Late<decltype(&SHGetSpecialFolderPathW)>(Shell32, "SHGetSpecialFolderPathW");
  wchar_t folder[MAX_PATH];
  // The && skips the call when the function is missing; found is then FALSE and the unset folder
  // stays unread.
  return TakeFolder(call && call(owner, folder, csidl, create), folder, path, size);
}

// The caller owns the returned list and frees it with CallCoTaskMemFree.
PIDLIST_ABSOLUTE CallBrowseForFolder(BROWSEINFOW* browse) {
  auto call = Late<decltype(&SHBrowseForFolderW)>(Shell32, "SHBrowseForFolderW");
  return call ? call(browse) : nullptr;
}

BOOL CallGetPathFromIDList(PCIDLIST_ABSOLUTE list, char* path, uint32_t size) {
  auto call = Late<decltype(&SHGetPathFromIDListW)>(Shell32, "SHGetPathFromIDListW");
  // The shell function is given no buffer size and expects room for MAX_PATH characters.
  wchar_t folder[MAX_PATH];
  return TakeFolder(call && call(list, folder), folder, path, size);
}

void CallCoTaskMemFree(void* block) {
  auto call = Late<decltype(&CoTaskMemFree)>(Ole32, "CoTaskMemFree");
  if (call) call(block);
}

HRESULT CallCoInitialize() {
  auto call = Late<decltype(&CoInitializeEx)>(Ole32, "CoInitializeEx");
  // E_NOTIMPL is a failure code, unlike S_OK and S_FALSE, so a FAILED test catches it.
  return call ? call(nullptr, COINIT_APARTMENTTHREADED) : E_NOTIMPL;
}

HRESULT CallCoCreateInstance(REFCLSID type, DWORD context, REFIID kind, void** object) {
  auto call = Late<decltype(&CoCreateInstance)>(Ole32, "CoCreateInstance");
  *object = nullptr;
  return call ? call(type, nullptr, context, kind, object) : REGDB_E_CLASSNOTREG;
}

BOOL CallGetOpenFileName(OPENFILENAMEW* dialog) {
  auto call = Late<decltype(&GetOpenFileNameW)>(ComDlg32, "GetOpenFileNameW");
  // FALSE is also what the dialog returns when the user cancels, so callers take both the same
  // way.
  return call ? call(dialog) : FALSE;
}

BOOL CallChooseColor(CHOOSECOLORW* dialog) {
  auto call = Late<decltype(&ChooseColorW)>(ComDlg32, "ChooseColorW");
  return call ? call(dialog) : FALSE;
}

BOOL CallChooseFont(CHOOSEFONTW* dialog) {
  auto call = Late<decltype(&ChooseFontW)>(ComDlg32, "ChooseFontW");
  return call ? call(dialog) : FALSE;
}

BOOL CallPlaySound(const char* sound, HMODULE module, DWORD flags) {
  auto call = Late<decltype(&PlaySoundW)>(WinMM, "PlaySoundW");
  return call ? call(Wide(sound), module, flags) : FALSE;
}

HWND CallMCIWndCreate(HWND parent, HINSTANCE instance, DWORD style, const char* file) {
  auto call = Late<decltype(&MCIWndCreateW)>(MsVfw32, "MCIWndCreateW");
  return call ? call(parent, instance, style, Wide(file)) : nullptr;
}
