// Sleep, resume and changes of the clock.
#include "power.h"

#include "count.h"
#include "kept_count.h"
#include "taskbar.h"
#include "wall_clock.h"

namespace {

// The tick and the wall clock at the last anchor (main thread).
ClockReading Anchor{};

}  // namespace

void AnchorClocks() { Anchor = ReadClocks(); }

void OnPowerBroadcast(HWND window, WPARAM event) {
  switch (event) {
    case PBT_APMSUSPEND:
      AnchorClocks();
      return;
    case PBT_APMRESUMEAUTOMATIC:
    case PBT_APMRESUMESUSPEND: {
      ClockReading now = ReadClocks();
      uint32_t added = CatchUpWithWallClock(Anchor, now);
      Anchor = now;
      if (added != 0) KeepCount();
      ShowCountOnTaskbar(window);
      return;
    }
  }
}

void OnTimeChange() {
  AnchorClocks();
  if (gCount.Running) KeepCount();
}
