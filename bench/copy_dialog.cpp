// The reference of the whole install run: a program that shows Setup's own installer
// window; its Install button copies every file of the folder "bodies" beside the program
// into the folder typed in the folder box with CopyFile, then Setup's question box says
// "Install Complete". The same windows and the same copies, and nothing else.
#include <windows.h>

#include <string>

#include "setup/app/resources/resource.h"

namespace {

std::string Source;

INT_PTR CALLBACK DoneProc(HWND box, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    SetDlgItemTextA(box, IDC_QUESTION_TEXT, "Install Complete");
    ShowWindow(box, SW_SHOW);
    return TRUE;
  }
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) EndDialog(box, 0);
  return FALSE;
}

void CopyAll(const std::string& target) {
  CreateDirectoryA(target.c_str(), nullptr);
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((Source + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    CopyFileA((Source + "\\" + found.cFileName).c_str(), (target + "\\" + found.cFileName).c_str(), FALSE);
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

INT_PTR CALLBACK InstallerProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    ShowWindow(window, SW_SHOW);
    return TRUE;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == IDC_INSTALL) {
    char folder[MAX_PATH];
    GetDlgItemTextA(window, IDC_FOLDER, folder, MAX_PATH);
    CopyAll(folder);
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_QUESTION_BOX), window, DoneProc, 0);
    EndDialog(window, 0);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  while (length > 0 && path[length - 1] != '\\') --length;
  Source = std::string(path, length) + "bodies";
  DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_INSTALLER), nullptr, InstallerProc, 0);
  return 0;
}
