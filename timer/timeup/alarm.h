// The alarm actions: what the timer does when a count reaches its time, the random pick
// of a sound file from a folder, and the hidden media-player window for non-wave sounds.
#pragma once
#include <windows.h>
#include <atomic>
#include <cstdint>

#include "settings.h"
#include "shared.h"

// The exit-Windows call of the exit actions: ExitWindowsEx while gAlarm.ShutdownCall is
// nullptr. Tests put a recorder in gAlarm.ShutdownCall; nothing else changes it.
using ExitWindowsCall = BOOL(WINAPI*)(UINT flags, DWORD reason);

// The file an alarm action is asked to run on, as the count thread hands it over.
struct AlarmFile {
  char path[PathWidth];
};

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
  // The file of the action the count thread asked for last, until the main thread takes
  // it: made by HandAlarmFile, taken and freed by RunHandedAlarmAction.
  std::atomic<AlarmFile*> Handed;
};
extern AlarmState gAlarm;

// Runs the action that gSettings.AlarmAction names on path; a media-player window for a
// sound is made a child of owner (the main window). Main thread only.
void RunAlarmAction(HWND owner, const char* path);
// The count thread: hands a copy of path over for the next DoAlarmAction, in place of one
// the main thread has not taken yet. False when no copy could be made.
bool HandAlarmFile(const char* path);
// The main thread's DoAlarmAction: runs the action on the file handed over last, once;
// nothing when none is waiting (the request was answered already, or came from elsewhere).
void RunHandedAlarmAction(HWND owner);
// The file the action takes at a time-up: path itself, or for Random Sound File a sound
// file picked from the folder path names (path unchanged when it holds none). path: a
// 600-byte text.
void ResolveAlarmFile(char* path);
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

