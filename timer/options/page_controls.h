// What the four option pages share: filling, loading and enabling their controls from
// the settings, and the small operations on dialog controls. Every routine takes the page
// being handled; a control the page does not have is not found and nothing happens.
#pragma once
#include <windows.h>
#include <cstdint>

#include <span>

#include "control_texts.h"
#include "settings.h"

// A check box and the flag field it shows.
struct FieldBox {
  int id;
  SharedWord SettingsBlock::*field;
};

void FillPageControls(HWND page);
void LoadPageControls(HWND page);
void UpdatePageEnabling(HWND page);
void EnableDialogControl(HWND dialog, int id, BOOL enable);
// Sets the caption, or adds the tooltip, of every control of the table that dialog has.
void ApplyControlCaptions(HWND dialog, std::span<const ControlSlot> table);
void ApplyControlTooltips(HWND dialog, std::span<const ControlSlot> table);

// Stores the selection of list id in field. A list that shows no selection (its field held
// a value outside the list) leaves the field as it was.
void StoreListSelection(HWND page, int id, SharedWord& field);
// Stores 1 in field when box id is ticked, 0 when not; nothing when the page lacks it.
void StoreCheckBox(HWND page, int id, SharedWord& field);
// The unsigned number in field id; no number counts as 0.
uint32_t ReadFieldNumber(HWND page, int id);

// The page protocol of the sheet: fills and loads on WM_INITDIALOG, loads on becoming
// active (when reloads is set), calls store on leaving and always allows it.
INT_PTR HandlePageMessage(HWND page, UINT message, LPARAM lParam, bool reloads, void (*store)(HWND));
