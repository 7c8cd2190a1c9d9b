// Window texts as UTF-8.
#include "window_text.h"

#include "wide.h"

BOOL SetWindowUtf8(HWND window, const char* text) { return SetWindowTextW(window, Wide(text)); }

BOOL SetItemUtf8(HWND dialog, int id, const char* text) { return SetWindowUtf8(GetDlgItem(dialog, id), text); }

LRESULT SendUtf8(HWND window, UINT message, WPARAM wParam, const char* text) {
  return SendMessageW(window, message, wParam, reinterpret_cast<LPARAM>(Wide(text).Get()));
}

BOOL AppendMenuUtf8(HMENU menu, UINT flags, UINT_PTR id, const char* text) {
  return AppendMenuW(menu, flags, id, Wide(text));
}

uint32_t WindowUtf8(HWND window, char* out, uint32_t size) {
  wchar_t text[600];
  GetWindowTextW(window, text, 600);  // empty when the window has no text or is none
  return Narrow(text, out, size);
}
