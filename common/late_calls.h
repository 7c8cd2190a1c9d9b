// The calls into the DLLs that a program's start does not need: the shell, the common
// dialogs, sound, video and COM memory. Each DLL is loaded from the system folder, by its
// full path, at the first call into it, so that a start loads only what it uses and a DLL
// of the same name elsewhere (beside the program, say) is never taken. A call whose DLL or
// function cannot be had fails as that function reports a failure.
#pragma once
#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include "system_library.h"

// shell32
HINSTANCE CallShellExecute(HWND owner, const char* verb, const char* file, const char* parameters,
                           const char* folder, int show);
BOOL CallShellNotifyIcon(DWORD operation, NOTIFYICONDATAW* data);
BOOL CallGetSpecialFolderPath(HWND owner, char* path, int csidl, BOOL create);
PIDLIST_ABSOLUTE CallBrowseForFolder(BROWSEINFOA* browse);
BOOL CallGetPathFromIDList(PCIDLIST_ABSOLUTE list, char* path);
// ole32
void CallCoTaskMemFree(void* block);
// COM on the calling thread in a single-threaded apartment (the calls then come in through
// its messages); S_FALSE when it was already.
HRESULT CallCoInitialize();
HRESULT CallCoCreateInstance(REFCLSID type, DWORD context, REFIID kind, void** object);
// comdlg32
BOOL CallGetOpenFileName(OPENFILENAMEA* dialog);
BOOL CallChooseColor(CHOOSECOLORA* dialog);
BOOL CallChooseFont(CHOOSEFONTA* dialog);
// winmm and msvfw32
BOOL CallPlaySound(const char* sound, HMODULE module, DWORD flags);
HWND CallMCIWndCreate(HWND parent, HINSTANCE instance, DWORD style, const char* file);
