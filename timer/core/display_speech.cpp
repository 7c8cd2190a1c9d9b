// The display's accessible name and value.
#include "display_speech.h"

#include "count.h"
#include "interface_strings.h"
#include "shared.h"
#include "string_slots.h"
#include "text.h"
#include "time_text.h"

const char* DisplayName() {
  return InterfaceString(gSettings.CountDirection == CountDown ? StrTimeLeft : StrTimePassed);
}

// The value is built in place: end marks the terminator of the first part, ", " replaces it, and
// the header starts two bytes on, which is the + 2 in DisplayValueCapacity.
void DisplayValue(char* out, bool headerShown) {
  if (gCount.TimeUpPending || gSettings.AlarmActive) ComposeTimeUpText(out);
  else SpeakTime(gTimeText.Shown, out);
  if (!headerShown) return;
  char* end = out + TextLength(out);
  AppendText(end, ", ");
  ReadSharedText(end + 2, gSettings.HeaderText, NoteWidth);
}
