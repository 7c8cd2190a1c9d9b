// The options sheet, the About box and the two helpers other areas call.
#pragma once
#include <windows.h>
#include <cstdint>

// Runs the modal sheet "Quib 1.22" (Actions, Times, View, Misc) over owner, then saves
// the settings and repaints owner. Does nothing while the sheet is already open.
void OpenOptionsSheet(HWND owner);
// Runs the About box modally over owner. Does nothing while it is already open.
void ShowAboutBox(HWND owner);

// Writes a one-line description of the running Windows into buffer (600 bytes) and
// returns its version code (0 for a version the table does not name).
uint32_t DescribeWindowsVersion(char* buffer);
// Opens the program folder's "ReadMe.htm" with the shell; failures are ignored.
void OpenReadMe();

// Writes text into out with every byte but letters, digits and "-._~" as %XX, for the
// body of a "mailto:" link. out holds at least three times text's length plus one.
void PercentEncode(const char* text, char* out);
