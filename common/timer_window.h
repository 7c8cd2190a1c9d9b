// The class of the timer's main window: the timer registers it, and the installer finds the
// running timers by it. One place for both programs.
#pragma once

inline constexpr wchar_t TimerWindowClass[] = L"QuibTime";
