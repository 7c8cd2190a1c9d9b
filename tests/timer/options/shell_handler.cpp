// Stands in for the programs the shell would start (mail program, browser, folder window).
// Registered in the test prefix as  "shell_handler.exe" "LOG" "%1", it appends what stands
// after LOG on its command line, unparsed, as one line of UTF-8 to the file LOG. The raw
// text is kept because a folder argument ends in a backslash that would escape its closing
// quote; it is read wide, so that a name in any script arrives whole.
#include <windows.h>

#include <cstdio>

namespace {

// Skips one command-line token (quoted or not) and the blanks after it.
const wchar_t* SkipToken(const wchar_t* text, wchar_t* token, size_t size) {
  size_t n = 0;
  bool quoted = false;
  for (; *text && (quoted || *text != L' '); ++text) {
    if (*text == L'"') {
      quoted = !quoted;
    } else if (n + 1 < size) {
      token[n++] = *text;
    }
  }
  token[n] = 0;
  while (*text == L' ') ++text;
  return text;
}

}  // namespace

int main() {
  wchar_t program[MAX_PATH];
  wchar_t log[MAX_PATH];
  const wchar_t* rest = SkipToken(GetCommandLineW(), program, MAX_PATH);
  rest = SkipToken(rest, log, MAX_PATH);
  char line[4 * MAX_PATH];
  if (WideCharToMultiByte(CP_UTF8, 0, rest, -1, line, sizeof line, nullptr, nullptr) == 0) line[0] = 0;
  FILE* file = _wfopen(log, L"ab");
  if (!file) return 3;
  std::fprintf(file, "%s\n", line);
  std::fclose(file);
  return 0;
}
