// What the main window calls in the other areas of the timer: the count thread and the
// alarm actions, the options sheet and About box, the context menu, quick-set and tray.
#pragma once

// Count thread and alarm actions.
#include "alarm.h"
#include "count_thread.h"

// Options sheet, About box, Windows version, ReadMe.
#include "options.h"

// Context menu, left click (quick-set) and tray icon.
#include "context_menu.h"
#include "quick_set.h"
#include "tray.h"
