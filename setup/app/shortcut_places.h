// Where the shortcuts of a program go, by name: the Start-menu folder of the maker, the
// desktop and the Quick Launch bar. An install makes them there (install/create_shortcuts.h);
// an uninstall deletes them from every place where they can be.
#pragma once
#include "bounded_text.h"

// The links of the Start-menu folder, in the order Program, ReadMe, UnInstall.
constexpr int StartMenuLinkCount = 3;
constexpr int ProgramLink = 0;
constexpr int ReadMeLink = 1;
constexpr int RemoveLink = 2;

// The Start-menu folder, "\Programs\Vostrane" under the common Start menu (allUsers, when
// Windows reports one) or the user's, into out (600 bytes).
bool StartMenuFolder(bool allUsers, char* out);
// The three Start-menu link files of the program in folder; a name that does not fit is
// left empty, never cut.
void StartMenuLinks(const char* folder, const char* programName, char links[StartMenuLinkCount][PathSize]);
// The desktop's and the Quick Launch bar's link file of the program (600 bytes).
bool DesktopLink(const char* programName, char* out);
bool QuickLaunchLink(const char* programName, char* out);
// Deletes every shortcut of the program that an install can make, in every place.
void RemoveShortcuts(const char* programName);
