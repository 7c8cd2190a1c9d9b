// Prints the target and the arguments of each shell link given, "target|arguments" a
// line, as the shell-link object resolves them; an empty line for a link that cannot
// be loaded (and exit code 1).
#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <cstdio>

namespace {

bool PrintLink(IShellLinkA* link, IPersistFile* file, const char* path) {
  wchar_t wide[MAX_PATH];
  char target[MAX_PATH] = {};
  char arguments[MAX_PATH] = {};
  if (MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH) > 0 && SUCCEEDED(file->Load(wide, STGM_READ)) &&
      SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH)) &&
      SUCCEEDED(link->GetArguments(arguments, MAX_PATH))) {
    std::printf("%s|%s\n", target, arguments);
    return true;
  }
  std::printf("\n");
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    IShellLinkA* link = nullptr;
    IPersistFile* file = nullptr;
    bool read = SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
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
