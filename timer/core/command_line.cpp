// The timer's command-line options.
#include "command_line.h"

#include <cstring>

#include "count.h"
#include "settings.h"
#include "text.h"

namespace {

constexpr uint32_t ArgumentCapacity = 192;
constexpr uint32_t GivenTextLimit = NoteWidth - 1;          // 299 characters
constexpr uint32_t StoredTextLimit = StoredNoteWidth - 1;   // 291 characters

// Starts zeroed in ApplyCommandLine, so a part of the time that is not given and one given as 0
// look the same.
struct GatheredOptions {
  uint32_t seconds, minutes, hours, days;
  CommandLineRequest request;
  uint32_t textGiven;
  char text[NoteWidth];
};

// Copies at most limit characters and then the terminator, so destination needs limit + 1 bytes.
void CopyCut(const char* source, char* destination, uint32_t limit) {
  uint32_t i = 0;
  for (; i < limit && source[i] != 0; ++i) destination[i] = source[i];
  destination[i] = 0;
}

void HandleArgument(const char* argument, GatheredOptions* options) {
  uint32_t length = TextLength(argument);
  char last[2] = {argument[length - 1], 0};
  LowerCaseText(last);
  if (last[0] == 'g') {
    options->request.start = true;
    return;
  }
  if (last[0] == 'b' || last[0] == 'f') {
    options->request.directionGiven = true;
    options->request.direction = last[0] == 'b' ? CountDown : CountUp;
    gSettings.CountDirection = options->request.direction;
    return;
  }
  // With exactly three characters, as in "/s=", rest points at the terminator and reads as an
  // empty text; anything shorter would put it past the end.
  if (length < 3) return;
  const char* rest = argument + 3;
  if (std::strncmp(argument, "/s=", 3) == 0) options->seconds = TextToNumber(rest);
  else if (std::strncmp(argument, "/m=", 3) == 0) options->minutes = TextToNumber(rest);
  else if (std::strncmp(argument, "/h=", 3) == 0) options->hours = TextToNumber(rest);
  else if (std::strncmp(argument, "/d=", 3) == 0) options->days = TextToNumber(rest);
  else if (std::strncmp(argument, "/k=", 3) == 0) options->request.keptTimer = TextToNumber(rest);
  else if (std::strncmp(argument, "/a=", 3) == 0) {
    CopyCut(rest, options->text, GivenTextLimit);
    options->textGiven = 1;
  }
}

}  // namespace

CommandLineRequest ApplyCommandLine() {
  GatheredOptions options{};
  char argument[ArgumentCapacity];
  // The first result other than ArgumentFound ends the loop. Nothing but the direction reaches the
  // shared state before all arguments are read, so their order does not matter to the time.
  for (uint32_t position = 1; GetArgument(position, argument) == ArgumentFound; ++position) {
    HandleArgument(argument, &options);
  }
  if (options.seconds != 0 || options.minutes != 0 || options.hours != 0 || options.days != 0) {
    // The parts add up: "/m=1" with "/s=30" gives 90000 ms, while "/s=1" alone is raised to 3000.
    uint32_t t = ComposeTime(options.days, options.hours, options.minutes, options.seconds, 0);
    options.request.timeGiven = true;
    gCount.Target = t;
    gSettings.LastSetTime = t;
    // A stopped count keeps its elapsed ms in Start, so a count up without end goes on from the
    // given time instead of 0. The direction tested already includes a "b" or "f" from any
    // position.
    if (gSettings.CountDirection == CountUp && gSettings.CountUntil == UntilInfinite) gCount.Start = t;
  }
  if (options.textGiven) {
    gCount.TimeUpTextOverride = 1;
    char loaded[NoteWidth];
    // The loaded text must be put aside before the given one overwrites it below; it is cut to the
    // narrower StoredTimeUpText.
    ReadSharedText(loaded, gSettings.TimeUpText, NoteWidth);
    CopyCut(loaded, gSettings.StoredTimeUpText, StoredTextLimit);
    WriteSharedText(gSettings.TimeUpText, options.text, NoteWidth);
  }
  return options.request;
}
