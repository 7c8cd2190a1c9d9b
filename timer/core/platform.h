// The one seam through which the timer's core reaches the platform. The Win32 side is in
// timer/platform/ (files, tick, wall clock, yield, built-in strings, the string file error) and
// timer/window/ (the window functions); tests supply fakes.
#pragma once
#include <cstdint>

#include "question.h"

// Milliseconds since the system started; wraps after about 49.7 days.
uint32_t PlatformTick();
// The local wall clock's second within the minute (0-59) and its millisecond (0-999).
void PlatformLocalTime(uint32_t* second, uint32_t* millisecond);
// The wall clock in UTC: milliseconds since 1 January 1970. Unlike the tick it runs on
// across restarts of the program and of the machine.
int64_t PlatformUtcNow();
// The local time of day (hour 0-23, minute 0-59) at the UTC moment utcMs.
void PlatformLocalClockAt(int64_t utcMs, uint32_t* hour, uint32_t* minute);
// Gives the rest of the thread's time slice to another ready thread (a spin lock's wait).
void PlatformYield();
// Lets milliseconds pass on this thread.
void PlatformPause(uint32_t milliseconds);

// Files. A file is an opaque handle; nullptr means the open failed.
using PlatformFile = void*;
enum PlatformFileMode : uint32_t {
  FileReadExclusive = 0,  // read only, no sharing, only if the file exists
  FileReadShared = 1,     // read only, others may read too, only if the file exists
  FileCreate = 2,         // read and write, no sharing, created or emptied
};
PlatformFile PlatformOpenFile(const char* path, PlatformFileMode mode);
// Returns the number of bytes read (0 at the end of the file or on failure).
uint32_t PlatformReadFile(PlatformFile file, void* buffer, uint32_t size);
// Returns true when all size bytes were written.
bool PlatformWriteFile(PlatformFile file, const void* buffer, uint32_t size);
// Closes the file; a file that was written is flushed to the disk first.
void PlatformCloseFile(PlatformFile file);
// Moves temporary over final, replacing it, and returns only when the move is on the disk.
// On failure both files stay as they were and the result is false.
bool PlatformReplaceFile(const char* temporary, const char* final);
bool PlatformDeleteFile(const char* path);
// Whether path names an existing file or folder, whoever holds it open.
bool PlatformFileExists(const char* path);

// The data folder's files that are written off the thread that changes them, each in a
// slot of its own, so that neither the window nor the count waits for a disk.
enum DataFileSlot : uint32_t { KeptCountSlot = 0, SettingsSlot = 1, DataFileSlots = 2 };
constexpr uint32_t LargestDataFile = 8192;  // bytes a slot holds
// Hands the data folder's file name over to be replaced by size bytes (ReplaceDataFile,
// through temporary), or deleted when bytes is nullptr, on a writer thread, and returns
// at once with the bytes copied. A slot's hand-over that is not yet written gives way to
// the next, so each file ends as its last hand-over says.
void PlatformWriteDataFileSoon(DataFileSlot slot, const char* name, const char* temporary, const void* bytes,
                               uint32_t size);
// Returns once every file handed over is written or deleted (before the program ends).
void PlatformFinishDataFiles();

// The Windows display language's locale name ("de-DE", "zh-CN") into tag, size bytes.
void PlatformDisplayLanguage(char* tag, uint32_t size);

// The timers that share the data folder (timers.h). Claims number for this process, for
// as long as it runs; false when a running timer holds it already.
bool PlatformClaimTimer(uint32_t number);
// Whether a running timer holds number.
bool PlatformTimerRunning(uint32_t number);

// The built-in strings file: the program's resource 8888 of type 8888.
void PlatformBuiltInStrings(const uint8_t** bytes, uint32_t* length);
// Says what is wrong with a strings file in a message box without owner (the program then
// goes on with its built-in strings).
void PlatformStringsProblem(const char* message);

// Texts of the ANSI code page, as the settings file and strings files of earlier versions
// hold them, and the UTF-8 the program holds. The Win32 side uses the system's ANSI code
// page; the core's tests, a fixed one.
// The NUL-terminated ANSI text (of at most 599 bytes) as UTF-8 in out, size bytes with
// the terminator, cut at a whole character.
void PlatformAnsiToUtf8(const char* ansi, char* out, uint32_t size);
// The NUL-terminated UTF-8 text as ANSI in out, size bytes with the terminator (the ANSI
// form never takes more bytes than the UTF-8 one). A character that the code page lacks
// becomes "?".
void PlatformUtf8ToAnsi(const char* utf8, char* out, uint32_t size);
// Opens the program folder's "ReadMe.htm" with the shell's default action.
void PlatformOpenReadMe();
// Asks question in the question box without an owner window (the first-run welcome comes
// before the main window) and returns the answer.
uint32_t PlatformAskQuestion(const Question& question);

// The main window, as the count engine and the count thread need it (Win32 side in
// timer/window/).
enum WindowStateValue : uint32_t { WindowNormal = 0, WindowMinimised = 5, WindowInTray = 10 };
// WindowNormal, WindowMinimised (on the task bar) or WindowInTray (in the notification area).
uint32_t PlatformWindowState();
// True when the main window, or a window it owns, is the foreground window and the main
// window is shown normally; any thread.
bool PlatformWindowInFront();
// Has the main window repaint, without erasing, what of the time text changed; any thread.
void PlatformRepaintTimeText();
// Ends the count thread's wait at once: the count, its time or its pace changed, so the
// moment of its next pass is to be worked out again. Any thread.
void PlatformWakeCountThread();
// Tells screen readers that the display's value changed; any thread.
void PlatformAnnounceDisplay();
void PlatformSetStartStopCaption(const char* text);
// The direction button's caption; the display's accessible name follows the direction too.
void PlatformSetDirectionCaption(const char* text);
void PlatformApplyButtonVisibility();
void PlatformRepaintWindow(bool erase);
void PlatformSetWindowTitle(const char* text);
void PlatformMinimiseWindow();
void PlatformRebuildSystemMenu();
// The strings table was filled again: the buttons, the tooltips and the system menu, which
// hold copies of its texts, take them anew. Main thread; nothing happens before the main
// window exists.
void PlatformStringsLoaded();
// Closes a playing sound, if any (the alarm's media-player window).
void PlatformCloseSound();
// The main window's placement as eleven words: length, flags, show command, minimised
// x and y, maximised x and y, normal left, top, right, bottom.
void PlatformGetWindowPlacement(int32_t placement[11]);
