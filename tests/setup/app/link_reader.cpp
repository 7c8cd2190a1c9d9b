// Prints the target, the arguments and the working folder of each shell link given,
// "target|arguments|folder" a line in UTF-8, as the shell-link object resolves them; an
// empty line for a link that cannot be loaded (and exit code 1).
#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <cstdio>

namespace {

void PrintUtf8(const wchar_t* text) {
  char bytes[4 * MAX_PATH] = {};
  WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr);
  std::fputs(bytes, stdout);
}

bool PrintLink(IShellLinkW* link, IPersistFile* file, const wchar_t* path) {
  wchar_t target[MAX_PATH] = {};
  wchar_t arguments[MAX_PATH] = {};
  wchar_t folder[MAX_PATH] = {};
  // The target from the link's item list, which holds the whole path (Wine keeps the
  // path beside it only in the ANSI code page).
  PIDLIST_ABSOLUTE items = nullptr;
  bool loaded = SUCCEEDED(file->Load(path, STGM_READ));
  if (loaded && SUCCEEDED(link->GetIDList(&items)) && items) {
    if (!SHGetPathFromIDListW(items, target)) target[0] = 0;
    CoTaskMemFree(items);
  }
  if (loaded && (target[0] || SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH))) &&
      SUCCEEDED(link->GetArguments(arguments, MAX_PATH)) && SUCCEEDED(link->GetWorkingDirectory(folder, MAX_PATH))) {
    PrintUtf8(target);
    std::printf("|");
    PrintUtf8(arguments);
    std::printf("|");
    PrintUtf8(folder);
    std::printf("\n");
    return true;
  }
  std::printf("\n");
  return false;
}

}  // namespace

int main() {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  int status = 0;
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  for (int i = 1; i < argc; ++i) {
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    bool read = SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                           reinterpret_cast<void**>(&link))) &&
                SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
                PrintLink(link, file, argv[i]);
    if (!read) status = 1;
    if (file) file->Release();
    if (link) link->Release();
  }
  CoUninitialize();
  return status;
}
