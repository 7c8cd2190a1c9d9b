// The reference of the install rows: a program that shows Setup's own installer window;
// its Install button writes every file of the folder "bodies" beside the program into the
// folder typed in the folder box, then Setup's question box says "Install Complete". The
// same windows and the same files, and nothing else. It writes each file with CopyFile, or
// with "replace" as an install must: a new file beside the target, flushed, moved over it.
// Built as the installer is (quib_shipped_program).
//   bench_copy_dialog [replace]
#include <windows.h>

#include <cwchar>

#include "setup/app/resources/resource.h"

namespace {

wchar_t Source[MAX_PATH];
bool Replace;
char Buffer[65536];

INT_PTR CALLBACK DoneProc(HWND box, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    SetDlgItemTextW(box, IDC_QUESTION_TEXT, L"Install Complete");
    ShowWindow(box, SW_SHOW);
    return TRUE;
  }
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) EndDialog(box, 0);
  return FALSE;
}

bool WriteReplacing(const wchar_t* from, const wchar_t* to) {
  wchar_t fresh[MAX_PATH];
  wsprintfW(fresh, L"%s.new", to);
  HANDLE in = CreateFileW(from, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  HANDLE out = CreateFileW(fresh, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  bool written = in != INVALID_HANDLE_VALUE && out != INVALID_HANDLE_VALUE;
  for (DWORD got = 0; written && ReadFile(in, Buffer, sizeof Buffer, &got, nullptr) && got;) {
    DWORD put = 0;
    written = WriteFile(out, Buffer, got, &put, nullptr) && put == got;
  }
  written = written && FlushFileBuffers(out);
  if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
  if (in != INVALID_HANDLE_VALUE) CloseHandle(in);
  return written && MoveFileExW(fresh, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

void CopyAll(const wchar_t* target) {
  CreateDirectoryW(target, nullptr);
  wchar_t pattern[MAX_PATH];
  wsprintfW(pattern, L"%s\\*", Source);
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    wchar_t from[MAX_PATH], to[MAX_PATH];
    wsprintfW(from, L"%s\\%s", Source, found.cFileName);
    wsprintfW(to, L"%s\\%s", target, found.cFileName);
    if (Replace) WriteReplacing(from, to);
    else CopyFileW(from, to, FALSE);
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

INT_PTR CALLBACK InstallerProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    ShowWindow(window, SW_SHOW);
    return TRUE;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == IDC_INSTALL) {
    wchar_t folder[MAX_PATH];
    GetDlgItemTextW(window, IDC_FOLDER, folder, MAX_PATH);
    CopyAll(folder);
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_QUESTION_BOX), window, DoneProc, 0);
    EndDialog(window, 0);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR arguments, int) {
  Replace = std::wcsstr(arguments, L"replace") != nullptr;
  DWORD length = GetModuleFileNameW(nullptr, Source, MAX_PATH);
  while (length > 0 && Source[length - 1] != L'\\') --length;
  Source[length] = 0;
  lstrcatW(Source, L"bodies");
  DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_INSTALLER), nullptr, InstallerProc, 0);
  return 0;
}
