// TEMPORARY until the time-up area is merged (built only while no quib_timeup library
// exists): no count thread runs and no alarm plays. Not a finished behaviour.
#include "other_areas.h"

void StartCountThread(HWND) {}
void RunAlarmAction(const char*) {}
void StopAlarmSound() {}
