// The options sheet, the About box, and the Windows description and ReadMe that start-up
// and the main window call.
#pragma once
#include <windows.h>
#include <cstdint>

#include "version.h"

// The options code's state (main thread). Owner and Tooltips are what the open sheet or
// box was given.
struct OptionsState {
  HWND Owner;          // the window the sheet or box is modal over (the main window)
  HWND Tooltips;       // the tooltip window the pages add their controls to
  uint32_t SheetOpen;  // 1 while the options sheet is open
  uint32_t AboutOpen;  // 1 while the About box is open
};
extern OptionsState gOptions;

// The title of the sheet and of the sound file dialog: the timer's name and version, held
// once (an inline variable) for both.
inline constexpr wchar_t OptionsTitle[] = L"" QUIB_TITLE;

// Runs the modal sheet "Quib 1.22" (Actions, Times, View, Misc) over owner, the pages'
// tooltips in tooltips, then saves the settings and repaints owner. Does nothing while
// the sheet is already open.
void OpenOptionsSheet(HWND owner, HWND tooltips);
// Runs the About box modally over owner, its tooltip in tooltips. Does nothing while it
// is already open.
void ShowAboutBox(HWND owner, HWND tooltips);

// Writes a one-line description of the running Windows into buffer (600 bytes) and
// returns its version code (0 for a version the table does not name).
uint32_t DescribeWindowsVersion(char* buffer);
// Opens the program folder's "ReadMe.htm" with the shell; failures are ignored.
void OpenReadMe();

// Writes text into out with every byte but letters, digits and "-._~" as %XX, for the
// body of a "mailto:" link. out holds at least three times text's length plus one.
void PercentEncode(const char* text, char* out);
