/*
 * Adds text to fixed buffers and reports any cut; copying, joining and printing numbers all end in
 * BoundedAppend, which looks for the terminator first, so calls on one buffer continue its text.
 */
#include "bounded_text.h"

bool BoundedAppend(char* destination, uint32_t size, const char* source) {
  uint32_t at = 0;
  while (at < size && destination[at]) ++at;
  if (at == size) {  // not terminated: terminate and report it
    destination[size - 1] = 0;
    return false;
  }
  while (*source) {
    if (at + 1 >= size) {
      destination[at] = 0;
      return false;
    }
    destination[at++] = *source++;
  }
  destination[at] = 0;
  return true;
}

bool BoundedCopy(char* destination, uint32_t size, const char* source) {
  destination[0] = 0;
  return BoundedAppend(destination, size, source);
}

bool AppendTexts(char* destination, const char* first, const char* second, const char* third) {
  bool whole = BoundedAppend(destination, PathSize, first);
  // The append stands before "&& whole" so that it still runs after an earlier piece was cut.
  whole = BoundedAppend(destination, PathSize, second) && whole;
  return BoundedAppend(destination, PathSize, third) && whole;
}

bool BoundedAppendNumber(char* destination, uint32_t size, uint32_t number) {
  // Ten digits and the terminator, filled from the back: 305 stores 5, 0, then 3.
  char digits[11];
  uint32_t at = sizeof digits - 1;
  digits[at] = 0;
  do {
    digits[--at] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  return BoundedAppend(destination, size, digits + at);
}
