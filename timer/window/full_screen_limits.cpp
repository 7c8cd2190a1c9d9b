/*
 * Grows the monitor's rectangle by the frame on every side and by the caption on top, for a
 * maximised window to fill.
 */
#include "full_screen_limits.h"

void FullScreenLimitsForMonitor(const RECT& monitor, int caption, int frame, MINMAXINFO* info) {
  // A 1920 x 1080 monitor at (0, 0) with caption 23 and frame 4 gives 1928 x 1111 at (-4, -27).
  info->ptMaxSize.x = monitor.right - monitor.left + 2 * frame;
  info->ptMaxSize.y = monitor.bottom - monitor.top + caption + 2 * frame;
  info->ptMaxPosition.x = monitor.left - frame;
  info->ptMaxPosition.y = monitor.top - (caption + frame);
  info->ptMinTrackSize.x = 0;
  info->ptMinTrackSize.y = 0;
  info->ptMaxTrackSize.x = 5000;
  info->ptMaxTrackSize.y = 5000;
}
