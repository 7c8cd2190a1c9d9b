// When the count thread tells screen readers that the display's value changed: politely,
// not at every tick. A running count is announced when it reaches a whole minute of its
// shown time, every 10 seconds in its last minute and at each of its last 5 seconds; its
// time-up is announced too. Never more than once a second: an announcement that comes
// sooner waits until the second is over.
#pragma once
#include <cstdint>

// What a count has reached, announced when it changes (NoMark: the count is not running).
constexpr uint32_t NoMark = 0xFFFFFFFFu;
// The mark of a running count: shownMs is the time the display shows; remainingMs the
// time to the count's end, for a count that can end (down, or up to a set time).
uint32_t CountMark(uint32_t shownMs, bool countingDown, bool canEnd, uint32_t remainingMs);
// The mark of the count as it stands now (Count, gTimeText.Shown, Settings).
uint32_t CurrentCountMark();

constexpr uint32_t ShortestAnnouncementGap = 1000;  // ms

// The count thread's own record of what it announced.
struct AnnouncerState {
  uint32_t mark;        // the mark at the last pass; NoMark when the count was not running
  uint32_t pending;     // an announcement waiting for its second (a PendingWhat)
  uint32_t announced;   // 1 once something was announced: lastTick holds its tick
  uint32_t lastTick;
};
enum PendingWhat : uint32_t { NothingPending = 0, MarkPending = 1, TimeUpPendingAnnouncement = 2 };
constexpr AnnouncerState FreshAnnouncer{NoMark, NothingPending, 0, 0};

// One pass of the count thread: mark is CurrentCountMark() of a running count, NoMark
// otherwise; timeUp says that this pass reached a time-up. Returns true when the
// display's value is to be announced now. The first mark after a start, a stop or a
// time-up is only taken note of; a change of mark is announced; a stop drops a mark's
// announcement still waiting, but not a time-up's.
bool AnnouncePass(AnnouncerState& state, uint32_t mark, bool timeUp, uint32_t now);
// Milliseconds from now until CurrentCountMark() changes, looked for up to a minute and a
// second ahead (the time to that horizon when it does not change sooner); NoTimeUp
// (count.h) while the count is stopped.
uint32_t TimeToMarkChange();
// Milliseconds from now until a waiting announcement may be made; NoTimeUp when none waits.
uint32_t TimeToPendingAnnouncement(const AnnouncerState& state, uint32_t now);
