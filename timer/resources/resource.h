// Resource ids of Quib, shared by the .rc files and the code. No number is written twice.
#pragma once

// ---- Icons, question box, version, built-in strings ----
// Built-in strings file (Strings.txt): resource 8888 of the custom type 8888.
#define IDR_BUILTIN_STRINGS 8888
#define RT_BUILTIN_STRINGS 8888


// ---- Main window: buttons and commands ----


// ---- Options sheet and About box ----


// ---- Quick-set window and context menu ----

