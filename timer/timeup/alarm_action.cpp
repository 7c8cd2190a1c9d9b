// RunAlarmAction and the media-player window of non-wave sounds.
#include "alarm.h"
#include "late_calls.h"
#include "settings.h"
#include "shared.h"
#include "text.h"

#include <mmsystem.h>
#include <vfw.h>

AlarmState gAlarm{};

namespace {

// A wave file by its extension: the text from the last "." on, letters A to Z lowered.
bool IsWaveFile(const char* path) {
  const char* dot = nullptr;
  for (const char* p = path; *p; ++p)
    if (*p == '.') dot = p;
  if (!dot) return false;
  const char* wav = ".wav";
  for (int i = 0;; ++i) {
    char c = dot[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != wav[i]) return false;
    if (c == 0) return true;
  }
}

// Plays a non-wave sound in a new hidden media-player window; the old one goes first,
// so there is never more than one.
void PlayInSoundWindow(HWND owner, const char* path) {
  HWND old = gAlarm.SoundWindow.exchange(nullptr);
  if (old) SendMessageW(old, WM_CLOSE, 0, 0);
  const DWORD style = WS_CHILD | MCIWNDF_NOOPEN | MCIWNDF_NOERRORDLG | MCIWNDF_NOMENU |
                      MCIWNDF_NOPLAYBAR;
  HWND sound = CallMCIWndCreate(owner, GetModuleHandleW(nullptr), style, path);
  // MCIWndCreate makes its window visible whatever the style says; this one is never seen.
  ShowWindow(sound, SW_HIDE);
  gAlarm.SoundEndPosition = static_cast<int32_t>(SendMessageW(sound, MCIWNDM_GETEND, 0, 0));
  gAlarm.SoundWindow = sound;
  (void)SendMessageW(sound, MCI_PLAY, 0, 0);
}

void PlaySoundAction(HWND owner, const char* path) {
  if (IsWaveFile(path)) {
    (void)CallPlaySound(path, nullptr, SND_FILENAME | SND_ASYNC);
    return;
  }
  PlayInSoundWindow(owner, path);
}

// Enables the shutdown privilege, asks to be closed among the last applications, and
// makes the exit request. Every result is ignored: a refusal leaves Windows running.
void ExitWindowsAction(uint32_t code) {
  HANDLE token = nullptr;
  if (OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) {
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (LookupPrivilegeValueW(nullptr, L"SeShutdownPrivilege", &privileges.Privileges[0].Luid))
      (void)AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
    CloseHandle(token);
  }
  (void)SetProcessShutdownParameters(0x100, 0);
  // Each label says what the user gets: "Restart Windows" restarts, "Shutdown Windows"
  // switches the machine off.
  ExitWindowsCall exit = gAlarm.ShutdownCall ? gAlarm.ShutdownCall : ExitWindowsEx;
  (void)exit(code == AlarmRestart ? EWX_REBOOT : EWX_POWEROFF, 0);
}

}  // namespace

void RunAlarmAction(HWND owner, const char* path) {
  switch (static_cast<uint32_t>(gSettings.AlarmAction)) {
    case AlarmPlaySound:
    case AlarmRandomSound: PlaySoundAction(owner, path); break;
    case AlarmRunFile:
      (void)CallShellExecute(nullptr, path, SW_SHOWDEFAULT);
      break;
    case AlarmDefaultBeep: (void)MessageBeep(0); break;
    case AlarmShutdown:
    case AlarmRestart: ExitWindowsAction(gSettings.AlarmAction); break;
    default: break;
  }
}

bool HandAlarmFile(const char* path) {
  auto* file = static_cast<AlarmFile*>(HeapAlloc(GetProcessHeap(), 0, sizeof(AlarmFile)));
  if (!file) return false;
  CopyText(path, file->path);  // a path of at most 599 characters
  if (AlarmFile* untaken = gAlarm.Handed.exchange(file)) HeapFree(GetProcessHeap(), 0, untaken);
  return true;
}

void RunHandedAlarmAction(HWND owner) {
  AlarmFile* file = gAlarm.Handed.exchange(nullptr);
  if (!file) return;
  RunAlarmAction(owner, file->path);
  HeapFree(GetProcessHeap(), 0, file);
}

void ResolveAlarmFile(char* path) {
  if (gSettings.AlarmAction == AlarmRandomSound) (void)PickRandomSoundFile(path);
}

void StopAlarmSound() {
  HWND sound = gAlarm.SoundWindow.exchange(nullptr);
  if (sound) SendMessageW(sound, WM_CLOSE, 0, 0);
  gAlarm.SoundEndPosition = 0;
}
