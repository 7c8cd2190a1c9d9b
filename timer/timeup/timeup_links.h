// What the time-up code takes from the other areas of the timer.
#pragma once
#include <windows.h>

#include "count.h"
#include "interface_strings.h"
#include "platform.h"
#include "resource.h"
#include "settings.h"
#include "shared.h"
#include "time_text.h"

// The main window (timer/window): MainWindow, Instance, InvalidateTimeRect.
#include "display.h"
#include "main_window.h"
