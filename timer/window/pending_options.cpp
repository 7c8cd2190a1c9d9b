// TEMPORARY until the options area is merged (built only while no quib_options library
// exists): Options and About open nothing, no Windows version is named, no ReadMe opens.
#include "other_areas.h"

void OpenOptionsSheet(HWND) {}
void ShowAboutBox(HWND) {}
uint32_t DescribeWindowsVersion(char* buffer) {
  buffer[0] = 0;
  return 0;
}
void OpenReadMe() {}
