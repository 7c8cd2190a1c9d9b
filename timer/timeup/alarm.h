// The alarm actions: what the timer does when a count reaches its time, the random pick
// of a sound file from a folder, and the hidden media-player window for non-wave sounds.
#pragma once
#include <windows.h>
#include <atomic>
#include <cstdint>

#include "shared.h"

// The exit-Windows call of the exit actions. Tests put a recorder in gAlarm.ShutdownCall;
// nothing else changes it.
using ExitWindowsCall = BOOL(WINAPI*)(UINT flags, DWORD reason);

// The alarm's state, shared by the main thread (which runs the actions) and the count
// thread (which watches the sound and repeats the alarm).
struct AlarmState {
  // The hidden media-player window of the sound that is playing, nullptr when there is
  // none. Owned by the main thread; the count thread reads it to notice the end of the sound.
  std::atomic<HWND> SoundWindow;
  // The end position the media-player window reported when it was made; 0 when there is none.
  std::atomic<int32_t> SoundEndPosition;
  // 1 while the Actions page's file chooser is open: the count thread then skips its
  // repetition step.
  SharedWord ChoosingFile;
  // 1 when the main window was not in front at the last time-up, so that the time-up is
  // told outside it too (the count thread writes it before it tells the main thread).
  SharedWord OutOfSight;
  ExitWindowsCall ShutdownCall;
};
extern AlarmState gAlarm;

// Runs the action that gSettings.AlarmAction names on path; a media-player window for a
// sound is made a child of owner (the main window). Main thread only.
void RunAlarmAction(HWND owner, const char* path);
// Closes the media-player window, if there is one. Main thread only.
void StopAlarmSound();

// buffer: a 600-byte text holding a folder. Replaces it by the full path of a randomly
// chosen .mid, .mp3, .wma or .wav file in it and returns non-zero; returns 0 and leaves it
// unchanged when there is none.
int PickRandomSoundFile(char* buffer);
// folder: a 600-byte text; pattern such as "\\*.wav". Overwrites folder with the full path of
// a randomly chosen matching file and returns the number of matching names (at most
// PickListLimit), or returns 0 and leaves folder unchanged.
uint32_t PickRandomFile(char* folder, const char* pattern);
constexpr uint32_t PickListLimit = 10000;
// Whether folder + "\" + name, of these lengths, fits a 600-byte path (599 characters).
// PickRandomFile passes over the names that do not.
bool FitsPickedPath(size_t folderLength, size_t nameLength);
// A number from 1 to n (1 for n of 0 or 1). Keeps its last draw in gSettings.RandomState.
uint32_t RandomFromOneTo(uint32_t n);
// The draw RandomFromOneTo makes when the system's random generator fails: a number
// from 1 to n (n of 2 or more) from gSettings.RandomState and the tick counter.
uint32_t FallbackRandomFromOneTo(uint32_t n);

