// The buttons of the install's questions.
#pragma once

inline constexpr char InstallGoOn[] = "Continue with Install";
inline constexpr char InstallAbandon[] = "Abandon installation";
