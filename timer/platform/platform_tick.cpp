// The millisecond tick counter; in a file of its own so tests can link a hand-moved one.
#include <windows.h>

#include "platform.h"

uint32_t PlatformTick() { return GetTickCount(); }
