// Prints the target and the arguments of a shell link, "target|arguments", as the
// shell-link object resolves them. Exit code 1 when the link cannot be loaded.
#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  IShellLinkA* link = nullptr;
  IPersistFile* file = nullptr;
  int status = 1;
  wchar_t path[MAX_PATH];
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&link))) &&
      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
      MultiByteToWideChar(CP_ACP, 0, argv[1], -1, path, MAX_PATH) > 0 &&
      SUCCEEDED(file->Load(path, STGM_READ))) {
    char target[MAX_PATH] = {};
    char arguments[MAX_PATH] = {};
    if (SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH)) &&
        SUCCEEDED(link->GetArguments(arguments, MAX_PATH))) {
      std::printf("%s|%s\n", target, arguments);
      status = 0;
    }
  }
  if (file) file->Release();
  if (link) link->Release();
  CoUninitialize();
  return status;
}
