// The options tests' entry. Under Wine on a bare X server every hidden top-level window
// waits two seconds for a window manager that never answers, so the tests run in a Wine
// virtual desktop of their own: the program starts itself again on that desktop and
// returns the second run's result.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr const char* DesktopName = "QuibOptionsTests";

bool RunningUnderWine() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// Returns the exit code of the run on the virtual desktop, or -1 when it could not start.
int RunOnVirtualDesktop() {
  HKEY key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\Explorer\\Desktops", 0, nullptr, 0, KEY_WRITE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS)
    return -1;
  const char size[] = "1280x1024";
  RegSetValueExA(key, DesktopName, 0, REG_SZ, reinterpret_cast<const BYTE*>(size), sizeof(size));
  RegCloseKey(key);
  SetEnvironmentVariableA("QUIB_TEST_ON_DESKTOP", "1");
  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  startup.lpDesktop = const_cast<char*>(DesktopName);
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, GetCommandLineA(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
    return -1;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return int(code);
}

}  // namespace

int main(int argc, char** argv) {
  if (RunningUnderWine() && !std::getenv("QUIB_TEST_ON_DESKTOP")) {
    int code = RunOnVirtualDesktop();
    if (code >= 0) return code;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
