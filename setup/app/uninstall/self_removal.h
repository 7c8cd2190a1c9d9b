// The removal of Setup's copy and the catalog folder after the last package went, for a
// user without administrator rights (who cannot have them deleted at the next restart):
// a copy of Setup in the temporary folder waits for this Setup to end and then deletes
// them. Only that copy is left behind, in the temporary folder.
#pragma once

// The first argument of the helper's private command line. It ends in a character that
// no package key holds, so no uninstall command can take this form.
inline constexpr char SelfRemovalSwitch[] = "/RemoveSetupCopy:";

// Starts the helper for the catalog folder (without a trailing backslash), whose Setup.exe
// is the running program, setupFile. False when it could not be started.
bool StartSelfRemoval(const char* setupFile, const char* catalogFolder);

// Whether folder (without a trailing backslash) is a full path whose last part is the
// catalog folder's name.
bool IsCatalogFolder(const char* folder);

// The helper's run, given the arguments after the switch: the inherited handle of the
// Setup to wait for, and the catalog folder. Deletes the folder's Setup.exe and the folder
// only when the folder is a catalog folder that no longer holds a catalog.
void RunSelfRemoval(const char* arguments);
