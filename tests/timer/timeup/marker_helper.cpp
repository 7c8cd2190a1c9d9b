// A helper program of the tests: leaves "<its own path>.ran" holding its command line, so
// a test sees that the shell started it.
#include <windows.h>
#include <cstring>

int main() {
  char path[MAX_PATH + 8];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::strcpy(path + length, ".ran");
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  const char* line = GetCommandLineA();
  DWORD written = 0;
  WriteFile(file, line, DWORD(std::strlen(line)), &written, nullptr);
  CloseHandle(file);
  return 0;
}
