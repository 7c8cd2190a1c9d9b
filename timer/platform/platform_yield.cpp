// The processor given away: while a spin lock waits, to whichever thread is ready, and
// for a pause of some milliseconds.
#include <windows.h>

#include "platform.h"

void PlatformYield() { (void)SwitchToThread(); }

void PlatformPause(uint32_t milliseconds) { Sleep(milliseconds); }
