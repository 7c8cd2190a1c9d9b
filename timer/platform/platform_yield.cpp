// The processor given away while a spin lock waits, to whichever thread is ready.
#include <windows.h>

#include "platform.h"

void PlatformYield() { (void)SwitchToThread(); }
