// The calls into the DLLs that a program's start does not need: the shell, the common
// dialogs, sound, video and COM memory. Each DLL is loaded from the system folder, by its
// full path, at the first call into it, so that a start loads only what it uses and a DLL
// of the same name elsewhere (beside the program, say) is never taken. A call whose DLL or
// function cannot be had fails as that function reports a failure. Each calls the wide
// form: texts go in and come out as UTF-8; records are the wide ones.
#pragma once
#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdint>

#include "system_library.h"

// shell32
// ShellExecute's default action on file, without parameters or a working folder.
HINSTANCE CallShellExecute(HWND owner, const char* file, int show);
BOOL CallShellNotifyIcon(DWORD operation, NOTIFYICONDATAW* data);
// path receives the folder, size bytes with the terminator.
BOOL CallGetSpecialFolderPath(HWND owner, char* path, uint32_t size, int csidl, BOOL create);
PIDLIST_ABSOLUTE CallBrowseForFolder(BROWSEINFOW* browse);
// path receives the folder, size bytes with the terminator.
BOOL CallGetPathFromIDList(PCIDLIST_ABSOLUTE list, char* path, uint32_t size);
// ole32
void CallCoTaskMemFree(void* block);
// COM on the calling thread in a single-threaded apartment (the calls then come in through
// its messages); S_FALSE when it was already.
HRESULT CallCoInitialize();
HRESULT CallCoCreateInstance(REFCLSID type, DWORD context, REFIID kind, void** object);
// comdlg32
BOOL CallGetOpenFileName(OPENFILENAMEW* dialog);
BOOL CallChooseColor(CHOOSECOLORW* dialog);
BOOL CallChooseFont(CHOOSEFONTW* dialog);
// winmm and msvfw32
BOOL CallPlaySound(const char* sound, HMODULE module, DWORD flags);
HWND CallMCIWndCreate(HWND parent, HINSTANCE instance, DWORD style, const char* file);
