// The Times page: the preset times, each as five unit fields.
#pragma once
#include <windows.h>
#include <cstdint>

#include "resource.h"
#include "settings.h"

// The units of a preset's fields: days, hours, minutes, seconds, milliseconds.
constexpr int PresetUnitCount = 5;
// The field of unit u (0 days ... 4 milliseconds) of preset r.
constexpr int PresetField(int unit, int preset) { return IDC_OPT_PRESET_FIELDS + PresetCount * unit + preset; }
static_assert(PresetField(PresetUnitCount, 0) <= IDC_OPT_DAYS_SPINS, "the fields come before the spins");

INT_PTR CALLBACK TimesPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Shows every preset in its fields; a unit that is 0 leaves its field empty.
void LoadPresetFields(HWND page);
