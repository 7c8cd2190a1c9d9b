// The reference of the install figure: copies every file of one folder into another with
// CopyFile, as a plain program would: bench_copy SOURCE_FOLDER TARGET_FOLDER
#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_copy SOURCE TARGET\n");
    return 2;
  }
  std::string source = std::string(argv[1]) + "\\";
  std::string target = std::string(argv[2]) + "\\";
  CreateDirectoryA(argv[2], nullptr);
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((source + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 1;
  int copied = 0;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    if (!CopyFileA((source + found.cFileName).c_str(), (target + found.cFileName).c_str(), FALSE)) return 1;
    copied++;
  } while (FindNextFileA(search, &found));
  FindClose(search);
  std::printf("copied %d\n", copied);
  return 0;
}
