// Setup's files in the user's temporary folder, all named "Vostrane-" and 16 random hex
// digits: the copy of Setup that removes the catalog folder after the last uninstall
// ("Vostrane-<hex>.exe") and the extraction folders of earlier versions of Setup
// ("Vostrane-<hex>"), which a killed Setup could leave behind.
#pragma once

// Sixteen hex digits from the system's random source into out (17 bytes); false when
// the source failed.
bool RandomName(char* out);
// Deletes such files and folders that are older than this Setup's start and not in use
// (an open file cannot be deleted, a folder that is not empty stays).
void RemoveStaleTemporaryFiles();
