// The buttons of the uninstall's questions.
#pragma once

constexpr char UninstallGoOn[] = "Continue with UnInstall";
constexpr char UninstallAbandon[] = "Abandon uninstall";
