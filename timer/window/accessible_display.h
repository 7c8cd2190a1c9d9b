// The time display as an accessible object: screen readers read its name ("Time left",
// "Time passed") and its value (the time in words) through Microsoft Active
// Accessibility, and hear the changes the count thread announces.
#pragma once
#include <windows.h>

// WM_GETOBJECT: the display's object for the main window's client area; other objects are
// left to DefWindowProc. oleacc, oleaut32 and ole32 are loaded from the system folder at
// the first request, and COM is initialised on the main thread then, so that the
// object's methods run there.
LRESULT OnGetObject(HWND window, WPARAM flags, LPARAM objectId);
// WM_DESTROY: the object lets go of the window; later calls of readers that still hold it
// fail.
void ReleaseAccessibleDisplay(HWND window);
