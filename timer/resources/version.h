// The timer's name and version, shared by the version block, the dialog templates and
// the code (tray tip, question box caption).
#pragma once

#define QUIB_TITLE "Quib 1.22"
#define QUIB_VERSION_TEXT "1.22"
#define QUIB_VERSION_NUMBERS 1, 2, 2, 0
#define QUIB_VERSION_DOTTED "1.2.2.0"
