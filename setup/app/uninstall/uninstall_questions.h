// The buttons of the uninstall's questions.
#pragma once

inline constexpr char UninstallGoOn[] = "Continue with UnInstall";
inline constexpr char UninstallAbandon[] = "Abandon uninstall";
