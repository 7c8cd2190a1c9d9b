// Stands in for the programs the shell would start (mail program, browser, folder window).
// Registered in the test prefix as  "shell_handler.exe" "LOG" "%1", it appends what stands
// after LOG on its command line, unparsed, as one line to the file LOG. The raw text is
// kept because a folder argument ends in a backslash that would escape its closing quote.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

// Skips one command-line token (quoted or not) and the blanks after it.
const char* SkipToken(const char* text, char* token, size_t size) {
  size_t n = 0;
  bool quoted = false;
  for (; *text && (quoted || *text != ' '); ++text) {
    if (*text == '"') {
      quoted = !quoted;
    } else if (n + 1 < size) {
      token[n++] = *text;
    }
  }
  token[n] = 0;
  while (*text == ' ') ++text;
  return text;
}

}  // namespace

int main() {
  char program[MAX_PATH];
  char log[MAX_PATH];
  const char* rest = SkipToken(GetCommandLineA(), program, sizeof(program));
  rest = SkipToken(rest, log, sizeof(log));
  FILE* file = std::fopen(log, "ab");
  if (!file) return 3;
  std::fprintf(file, "%s\n", rest);
  std::fclose(file);
  return 0;
}
