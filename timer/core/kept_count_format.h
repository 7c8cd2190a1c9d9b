// The kept count's file, "dQuibTimes.dat" beside the settings file ("dQuibTimes<n>.dat"
// for timer n of several, timers.h): the state of the count and where its window was,
// written while RememberTimes is set so that a count survives exit, crash and restart.
// Platform-neutral bytes, little-endian:
//
//    0  8  magic "QUIBCNT2"
//    8  4  state: KeptStopped or KeptRunning
//   12  4  direction: CountUp or CountDown
//   16  4  target (ms)
//   20  4  last time set (ms)
//   24  4  time selector
//   28  4  elapsed ms: of a stopped count; of a running count, what it had counted when
//          it was kept (0, as the first writers of this format put there, is read as
//          nothing known)
//   32  8  running: the UTC moment (ms since 1970, signed) at which the elapsed time was
//          0; stopped: 0
//   40 16  the window's normal place: left, top, right, bottom (signed pixels); all 0
//          when it is not known
//   56  4  CRC-32 of bytes 0 to 55
//
// Wall-clock moments rather than ticks, since the tick starts again at every boot; the
// elapsed time of a running count besides, for a wall clock put back meanwhile. The
// earlier form, magic "QUIBCNT1", is the same up to byte 40 without the place and has the
// CRC-32 of bytes 0 to 39 there, 44 bytes in all; it is read as a count whose place is not
// known.
#pragma once
#include <cstdint>

constexpr uint32_t KeptCountFileSize = 60;
constexpr uint32_t KeptCountFirstFormSize = 44;
constexpr uint32_t KeptPlaceWords = 4;

enum KeptCountState : uint32_t { KeptStopped = 0, KeptRunning = 1 };

struct KeptCount {
  uint32_t state;
  uint32_t direction;
  uint32_t target;
  uint32_t lastSetTime;
  uint32_t timeSelector;
  uint32_t elapsed;
  int64_t zeroMoment;
  int32_t place[KeptPlaceWords] = {};  // the window's normal left, top, right, bottom; 0s: unknown
};

void EncodeKeptCount(const KeptCount& kept, uint8_t out[KeptCountFileSize]);
// Reads the file's bytes into kept. False, with kept untouched, for anything but a whole
// file of this format or the earlier one whose check matches and whose state and
// direction are known.
bool DecodeKeptCount(const uint8_t* bytes, uint32_t size, KeptCount* kept);
