/*
 * Zeroes the settings, the count's shared words, the title counter and the time text, so that a
 * test can start from a known state; the text's width and repaint request start at 2.
 */
#include "core_state.h"

#include <cstring>

#include "count.h"
#include "settings.h"
#include "time_text.h"

uint32_t TestTitleCounter = 0;

void ResetCoreState() {
  static const uint8_t zero[sizeof(SettingsBlock)] = {};
  StoreSettingsImage(zero);
  for (SharedWord* word : {&Count.Running, &Count.Start, &Count.Offset, &Count.Target, &Count.TimeUpPending,
                           &Count.RepeatCount, &Count.FlashPhase, &Count.TimeUpTextOverride, &Count.LateDue,
                           &Count.TimeUpDue, &TimeText.Shown}) {
    *word = 0;
  }
  TimeText.Width = 2;
  TimeText.Changed = 2;
  TestTitleCounter = 0;
  std::memset(TimeText.Text, 0, sizeof TimeText.Text);
}
