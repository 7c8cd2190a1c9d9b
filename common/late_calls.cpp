// The DLLs loaded at their first use, and the calls into them.
#include "late_calls.h"

#include <mmsystem.h>
#include <vfw.h>

#include <atomic>
#include <cstdint>

namespace {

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
    LateDllModules[dll] = module;
  }
  return LibraryFunction<Function>(module, name);
}

}  // namespace

HINSTANCE CallShellExecute(HWND owner, const char* verb, const char* file, const char* parameters,
                           const char* folder, int show) {
  auto call = Late<decltype(&ShellExecuteA)>(Shell32, "ShellExecuteA");
  if (!call) return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_DLLNOTFOUND));
  return call(owner, verb, file, parameters, folder, show);
}

BOOL CallShellNotifyIcon(DWORD operation, NOTIFYICONDATAW* data) {
  auto call = Late<decltype(&Shell_NotifyIconW)>(Shell32, "Shell_NotifyIconW");
  return call ? call(operation, data) : FALSE;
}

BOOL CallGetSpecialFolderPath(HWND owner, char* path, int csidl, BOOL create) {
  auto call = Late<decltype(&SHGetSpecialFolderPathA)>(Shell32, "SHGetSpecialFolderPathA");
  return call ? call(owner, path, csidl, create) : FALSE;
}

PIDLIST_ABSOLUTE CallBrowseForFolder(BROWSEINFOA* browse) {
  auto call = Late<decltype(&SHBrowseForFolderA)>(Shell32, "SHBrowseForFolderA");
  return call ? call(browse) : nullptr;
}

BOOL CallGetPathFromIDList(PCIDLIST_ABSOLUTE list, char* path) {
  auto call = Late<decltype(&SHGetPathFromIDListA)>(Shell32, "SHGetPathFromIDListA");
  return call ? call(list, path) : FALSE;
}

void CallCoTaskMemFree(void* block) {
  auto call = Late<decltype(&CoTaskMemFree)>(Ole32, "CoTaskMemFree");
  if (call) call(block);
}

HRESULT CallCoInitialize() {
  auto call = Late<decltype(&CoInitializeEx)>(Ole32, "CoInitializeEx");
  return call ? call(nullptr, COINIT_APARTMENTTHREADED) : E_NOTIMPL;
}

HRESULT CallCoCreateInstance(REFCLSID type, DWORD context, REFIID kind, void** object) {
  auto call = Late<decltype(&CoCreateInstance)>(Ole32, "CoCreateInstance");
  *object = nullptr;
  return call ? call(type, nullptr, context, kind, object) : REGDB_E_CLASSNOTREG;
}

BOOL CallGetOpenFileName(OPENFILENAMEA* dialog) {
  auto call = Late<decltype(&GetOpenFileNameA)>(ComDlg32, "GetOpenFileNameA");
  return call ? call(dialog) : FALSE;
}

BOOL CallChooseColor(CHOOSECOLORA* dialog) {
  auto call = Late<decltype(&ChooseColorA)>(ComDlg32, "ChooseColorA");
  return call ? call(dialog) : FALSE;
}

BOOL CallChooseFont(CHOOSEFONTA* dialog) {
  auto call = Late<decltype(&ChooseFontA)>(ComDlg32, "ChooseFontA");
  return call ? call(dialog) : FALSE;
}

BOOL CallPlaySound(const char* sound, HMODULE module, DWORD flags) {
  auto call = Late<decltype(&PlaySoundA)>(WinMM, "PlaySoundA");
  return call ? call(sound, module, flags) : FALSE;
}

HWND CallMCIWndCreate(HWND parent, HINSTANCE instance, DWORD style, const char* file) {
  auto call = Late<decltype(&MCIWndCreateA)>(MsVfw32, "MCIWndCreateA");
  return call ? call(parent, instance, style, file) : nullptr;
}
