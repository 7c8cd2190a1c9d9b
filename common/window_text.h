// Window texts as UTF-8: the wide window functions behind one call each, so that the
// callers set and read texts without a wide buffer of their own.
#pragma once
#include <windows.h>

#include <cstdint>

// SetWindowTextW with the UTF-8 text (cut at 599 units).
BOOL SetWindowUtf8(HWND window, const char* text);
// SetWindowUtf8 on the dialog's control id.
BOOL SetItemUtf8(HWND dialog, int id, const char* text);
// SendMessageW with the UTF-8 text as its lParam (CB_INSERTSTRING, CB_ADDSTRING, ...).
LRESULT SendUtf8(HWND window, UINT message, WPARAM wParam, const char* text);
// AppendMenuW with the UTF-8 text of a string entry.
BOOL AppendMenuUtf8(HMENU menu, UINT flags, UINT_PTR id, const char* text);
// The window's text (its first 599 units) as UTF-8 in out, size bytes with the
// terminator, cut at a whole character; returns the bytes written.
uint32_t WindowUtf8(HWND window, char* out, uint32_t size);
