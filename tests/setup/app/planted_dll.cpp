// A DLL planted beside Setup.exe under the name of one that Setup or a system DLL loads
// by name. When it is loaded it writes C:\planted.txt with the name of the program that
// loaded it; the test checks that Setup never does.
#include <windows.h>
#include <cstdio>

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    char program[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    FILE* file = std::fopen("C:\\planted.txt", "a");
    if (file) {
      std::fprintf(file, "%s\n", program);
      std::fclose(file);
    }
  }
  return TRUE;
}
