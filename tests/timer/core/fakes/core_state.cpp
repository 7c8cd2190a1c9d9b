/*
 * Clears the core's globals so that no test inherits the count or settings of another. The fake
 * clock, the recorded window and the memory files are not reset here; kept_count_tests.cpp relies
 * on that to act out a restart.
 */
#include "core_state.h"

#include <cstring>

#include "count.h"
#include "kept_count.h"
#include "settings.h"
#include "time_text.h"
#include "timers.h"

uint32_t TestTitleRewritten = 0;

void ResetCoreState() {
  static const uint8_t zero[sizeof(SettingsBlock)] = {};
  StoreSettingsImage(zero);
  for (SharedWord* word : {&gCount.Running, &gCount.Start, &gCount.Offset, &gCount.Target, &gCount.TimeUpPending,
                           &gCount.RepeatCount, &gCount.FlashPhase, &gCount.TimeUpTextOverride, &gCount.LateDue,
                           &gCount.TimeUpDue, &gTimeText.Shown}) {
    *word = 0;
  }
  gKeeper = KeeperState{};
  gTimer = TimerState{};
  gSettingsFile = SettingsFileState{};
  gTimeText.Width = 2;
  gTimeText.Changed = 2;
  TestTitleRewritten = 0;
  std::memset(gTimeText.Text, 0, sizeof gTimeText.Text);
}
