// The removal steps of an uninstall: the files its log lists, the registry value the
// package names, and on request the program's user settings.
#pragma once
#include "setup_session.h"
#include "setup/format/uninstall_log.h"

// Deletes each file the log lists from the install folder; a file in use is tried again
// and asked about (ending Setup on "Abandon uninstall").
void RemoveListedFiles(const SetupSession& session, const UninstallLog& log);
// Deletes the registry value of the log's RegistryCleanupBlock, when it names one.
void RunRegistryCleanup(const UninstallLog& log);
// Asks whether to delete the user settings, and deletes them on "Yes".
void RemoveUserSettings(const SetupSession& session, const char* programName);
