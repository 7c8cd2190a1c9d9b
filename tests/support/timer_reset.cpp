// The one reset of the timer's state for the in-process tests.
#include "timer_reset.h"

#include <windows.h>

#include "alarm.h"
#include "count.h"
#include "folders.h"
#include "interface_strings.h"
#include "main_window.h"
#include "platform.h"
#include "settings.h"
#include "taskbar.h"
#include "text.h"
#include "tray.h"

namespace {

void LoadBuiltInStrings() {
  const uint8_t* bytes = nullptr;
  uint32_t length = 0;
  PlatformBuiltInStrings(&bytes, &length);
  StringsReader reader{};
  ReadStringsBytes(&reader, bytes, length);
}

}  // namespace

void ResetTimerState() {
  static uint8_t defaults[sizeof(SettingsBlock)];
  static bool made = false;
  if (!made) {
    // The defaults write and read "Strings.txt" in the data folder: the prefix's own
    // temporary folder unless the test chose one, so that runs side by side never share it.
    if (gFolders.Data[0] == 0) {
      GetTempPathA(PathWidth, gFolders.Data);
      CopyText(gFolders.Data, gFolders.Program);
    }
    ApplyDefaults();
    CopySettingsImage(defaults);
    made = true;
  }
  StoreSettingsImage(defaults);
  LoadBuiltInStrings();
  for (SharedWord* word : {&gCount.Running, &gCount.Start, &gCount.Offset, &gCount.Target, &gCount.TimeUpPending,
                           &gCount.RepeatCount, &gCount.FlashPhase, &gCount.LateDue, &gCount.TimeUpDue}) {
    *word = 0;
  }
  gWindow.State = WindowNormal;
  gWindow.FullScreen = 0;
  gAlarm.SoundWindow = nullptr;
  gAlarm.OutOfSight = 0;
  // What the taskbar button and the tray icon show belongs to the window of the last test.
  gTaskbar.ButtonMade = false;
  gTaskbar.Missing = false;
  gTaskbar.ShownState = TBPF_NOPROGRESS;
  gTaskbar.ShownDone = 0;
  gTaskbar.Ticking = false;
  gTaskbar.Flashing = false;
  gTray.NoticeIcon = false;
  gTray.AwaitsAnswer = false;
}
