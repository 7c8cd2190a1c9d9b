// Drives the real options sheet, About box and common dialogs from inside their modal
// loops: a thread timer runs a script once the window is up, and dialogs opened by the
// script are answered by further timers, found by their template's controls.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

// Opens the options sheet over gWindow.Main, runs script on it, then presses button
// (PSBTN_OK or PSBTN_CANCEL) unless the script closed it.
void RunSheet(int button, const std::function<void(HWND sheet)>& script);
// Opens the About box over gWindow.Main and runs script in it; closes it with Close
// unless the script did.
void RunAboutBox(const std::function<void(HWND box)>& script);

// Shows tab index of the sheet (the page being left stores its fields) and returns the page.
HWND ShowPage(HWND sheet, int index);
enum : int { ActionsTab = 0, TimesTab = 1, ViewTab = 2, MiscTab = 3 };

// Picks entry index of list id on page, as a user's choice does.
void PickListEntry(HWND page, int id, int index);
// Clicks button id (a check box changes its tick).
void ClickButton(HWND page, int id);
void TypeText(HWND page, int id, const char* text);
std::string ControlText(HWND page, int id);
LRESULT ListSelection(HWND page, int id);
bool IsTicked(HWND page, int id);
bool IsEnabled(HWND page, int id);
// The text the tooltip window holds for control id of dialog.
std::string ToolText(HWND dialog, int id);

// Answers the next dialog of this thread that has control markerId and is not the sheet
// or box itself: runs answer(dialog) on it from a timer. Returns at once; the answer
// comes while the caller sits in the dialog's modal loop.
void AnswerDialogLater(int markerId, const std::function<void(HWND dialog)>& answer);
// Whether the last AnswerDialogLater found its dialog.
bool DialogWasAnswered();

// The top-level windows of this thread with the caption "Quib 1.22" and the dialog class.
int CountOptionSheets();

// Saves the client area of window as name.bmp in the current (build) folder and keeps its
// pixels for CapturedPixel until the next capture.
bool SaveScreenshot(HWND window, const char* name);
COLORREF CapturedPixel(int x, int y);  // client coordinates of the last captured window

// Delivers every message waiting for this thread.
void PumpMessages();
