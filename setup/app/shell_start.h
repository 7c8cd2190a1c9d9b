// The after-install starts of "View ReadMe" and "Run Program".
#pragma once
#include "setup_session.h"

// Opens file with its default program in a normal window, with no working folder. An
// elevated Setup asks the shell of the desktop to do it, so that the program runs as the
// signed-in user without administrator rights; where that shell cannot be reached, and
// without the rights, Setup opens it itself. Failures are ignored.
void StartAsDesktopUser(const SetupSession& session, const char* file);
