/*
 * Clears the settings by storing an all-zero image and the count's words and time text directly;
 * width and repaint request start at 2, not 0.
 */
#include "core_state.h"

#include <cstring>

#include "count.h"
#include "settings.h"
#include "time_text.h"

void ResetCoreState() {
  static const uint8_t zero[sizeof(SettingsBlock)] = {};
  StoreSettingsImage(zero);
  for (SharedWord* word : {&Running, &CountStart, &CountOffset, &CountTarget, &TimeUpPending, &RepeatCount,
                           &WindowState, &FlashPhase, &TimeUpTextOverride}) {
    *word = 0;
  }
  TimeTextWidth = 2;
  TimeTextChanged = 2;
  TitleCounter = 0;
  std::memset(TimeText, 0, sizeof TimeText);
}
