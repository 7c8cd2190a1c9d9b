// Resource ids of Quib, shared by the .rc files and the code. No number is written twice.
#pragma once

// ---- Icons, question box, version, built-in strings ----


// ---- Main window: buttons and commands ----


// ---- Options sheet and About box ----


// ---- Quick-set window and context menu ----

