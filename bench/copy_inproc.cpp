// The reference of the install's file work, timed inside the process: every file of one
// folder copied into another, with CopyFile, or the way Setup writes its files (a new file
// beside the target, flushed, and moved over it).
//   bench_copy_inproc SOURCE TARGET copyfile|replace
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Copies into "<to>.new" and moves that over the target only after every write and the flush
// succeeded, so a failed write leaves the old target as it was. The caller lends the buffer, so
// one allocation serves all files.
bool WriteReplacing(const std::string& from, const std::string& to, std::vector<char>& buffer) {
  std::string fresh = to + ".new";
  HANDLE in = CreateFileA(from.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  HANDLE out = CreateFileA(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  bool written = in != INVALID_HANDLE_VALUE && out != INVALID_HANDLE_VALUE;
  // A read of zero bytes ends the loop: 150,000 bytes pass as 65,536, 65,536 and 18,928, and an
  // empty file gives an empty target.
  for (DWORD got = 0; written && ReadFile(in, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) && got;) {
    DWORD put = 0;
    written = WriteFile(out, buffer.data(), got, &put, nullptr) && put == got;
  }
  written = written && FlushFileBuffers(out);
  // Both handles close before the move, since the new file was opened without sharing and could
  // not be renamed while open.
  if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
  if (in != INVALID_HANDLE_VALUE) CloseHandle(in);
  return written && MoveFileExA(fresh.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_copy_inproc SOURCE TARGET copyfile|replace\n");
    return 2;
  }
  std::string source = std::string(argv[1]) + "\\", target = std::string(argv[2]) + "\\";
  bool replace = std::string(argv[3]) == "replace";
  std::vector<char> buffer(65536);
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  // The clock starts before the folder is created and searched, so both count in the figure.
  QueryPerformanceCounter(&start);
  CreateDirectoryA(argv[2], nullptr);
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((source + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 1;
  int copied = 0;
  do {
    // In a do-while, continue goes on to FindNextFileA, so "." and ".." and subfolders are passed
    // over without ending the search.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    std::string from = source + found.cFileName, to = target + found.cFileName;
    if (!(replace ? WriteReplacing(from, to, buffer) : CopyFileA(from.c_str(), to.c_str(), FALSE))) return 1;
    copied++;
  } while (FindNextFileA(search, &found));
  FindClose(search);
  QueryPerformanceCounter(&end);
  std::printf("copied %d\ninproc_%s_ms %.1f\n", copied, argv[3],
              static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart));
  return 0;
}
