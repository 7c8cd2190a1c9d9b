// The shell and component-object calls of Setup, taken from SHELL32 and OLE32 at run
// time from the system folder. Linked statically, those DLLs (and the DLLs they import
// in turn, such as SHLWAPI or VERSION) would be loaded before Setup's first instruction,
// when Windows still searches the program's own folder: a DLL planted beside Setup.exe
// in a downloads folder would run. Loaded after start-up has restricted the search,
// they and their imports come from the system folder only.
#pragma once
#include <windows.h>
#include <shlobj.h>

// Loads the three DLLs (with OLEAUT32) from the system folder; false when one is missing.
bool LoadSystemCalls();

// The texts are UTF-8 (a null one stays null); each call goes to the wide form.
HINSTANCE CallShellExecute(HWND owner, const char* verb, const char* file, const char* parameters,
                           const char* folder, int show);
// The folder as UTF-8 into path (600 bytes).
HRESULT CallGetFolderPath(int csidl, char* path);
PIDLIST_ABSOLUTE CallBrowseForFolder(BROWSEINFOW* browse);
// path: MAX_PATH units.
BOOL CallGetPathFromIDList(PCIDLIST_ABSOLUTE list, wchar_t* path);
HRESULT CallCoInitialize();
void CallCoUninitialize();
HRESULT CallCoCreateInstance(REFCLSID type, REFIID wanted, void** object,
                             DWORD context = CLSCTX_INPROC_SERVER);
void CallCoTaskMemFree(void* block);
BSTR CallSysAllocString(const wchar_t* text);
void CallSysFreeString(BSTR text);
