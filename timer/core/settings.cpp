// The settings file: loading with its first-run welcome, saving, and the defaults.
#include "settings.h"

#include <cstring>

#include "count.h"
#include "data_file.h"
#include "interface_strings.h"
#include "string_slots.h"
#include "platform.h"
#include "settings_texts.h"
#include "text.h"
#include "timers.h"

SettingsBlock gSettings;
SettingsFileState gSettingsFile;

namespace {

constexpr char SettingsFileName[] = "dQuib.dat";
// Placement words: the length, the show command and the normal rectangle.
constexpr uint32_t PlacementShowWord = 2;
constexpr uint32_t PlacementNormalWord = 7;
constexpr int32_t ShowNormal = 1;
constexpr char Magic[] = "QUIB1210";
constexpr uint32_t MagicIdentity = 5;  // "QUIB1"
constexpr uint32_t MagicLength = 8;

void SetFontDefaultValues(SettingsBlock& block) {
  block.FontWeight = 400;
  block.FontStyle = 0;
}

// Every field that has a default takes it; the kept fields stay as they are. The two
// texts come from the interface strings as they are now.
void SetDefaultValues(SettingsBlock& block) {
  block.RememberTimes = 1;
  block.AlarmAction = AlarmDefaultBeep;
  block.RepeatSound = 0;
  block.DaysDisplay = DaysIfBig;
  block.OnTopTimer = 0;
  block.FlashDisplay = 1;
  block.MinimiseToTray = 0;
  block.HideButtons = 0;
  block.TimeSelector = 0;
  block.CountDirection = CountUp;
  block.CountUntil = UntilInfinite;
  block.RememberPosition = 1;
  WriteSharedText(block.TimeUpText, InterfaceString(StrDefaultTimeUpText), NoteWidth);
  CopyText(InterfaceString(StrDefaultHeaderText), block.HeaderText);
  block.QuickSetOnClick = 1;
  block.QuickSetAutoStart = 1;
  block.AutoReset = 0;
  block.AutoMinimise = 0;
  block.ShowTimeUpWindow = 1;
  block.OnTopAlarm = 1;
  block.Mute = 0;
  block.Resolution = ResolutionDeci;
  block.UpdateFrequency = 50;
  block.PresetOne = 300000;
  block.PresetTwo = 16200000;
  block.PresetThree = 1089785800;
  block.WaitForButton = 0;
  block.ThenAction = ThenStop;
  block.ShowTimeUpText = 0;
  block.ShowHeader = 0;
  block.Transparent = 0;
  block.Opacity = 65;
  block.RepeatInterval = 1500;
  CopyText("Arial", block.FontName);
  block.FontSize = 100;
  block.TextColour = 0xFFFFFF;
  block.BackColour = 0;
  block.LastSetTime = 300000;
  block.SizeScaling = ScalingAuto;
  block.AutoFrequency = 1;
  block.BigText = 0;
  block.RevRev = 0;
  SetFontDefaultValues(block);
}

// The fields of more than one word. A file that ends inside one holds it only when it is a
// text whose end lies among the bytes read.
struct WideField {
  uint32_t offset;
  uint32_t width;
  bool text;
};
constexpr WideField WideFields[] = {
    {offsetof(SettingsBlock, AlarmPath), PathWidth, true},
    {offsetof(SettingsBlock, TimeUpText), NoteWidth, true},
    {offsetof(SettingsBlock, HeaderText), NoteWidth, true},
    {offsetof(SettingsBlock, WindowPlacement), sizeof(SettingsBlock::WindowPlacement), false},
    {offsetof(SettingsBlock, FontName), PathWidth, true},
    {offsetof(SettingsBlock, AlarmFileNow), PathWidth, true},
    {offsetof(SettingsBlock, StoredTimeUpText), StoredNoteWidth, true},
};

// How much of the record a file that gave got bytes of it holds whole: its whole words, and
// of a wider field only a text that ends among those bytes.
uint32_t HeldLength(const uint8_t* image, uint32_t got) {
  uint32_t held = got / 4 * 4;
  for (const WideField& field : WideFields) {
    if (got <= field.offset || got >= field.offset + field.width) continue;
    bool ended = field.text && std::memchr(image + field.offset, 0, got - field.offset) != nullptr;
    return ended ? got : field.offset;
  }
  return held;
}

// A short file whose image holds the record's first held bytes: what it does not hold
// takes its default, as for a missing file (a kept field keeps what the record, not yet
// replaced, holds), and its UpdateFrequency of 0, which would make the count thread pass
// without ever waiting, is not taken.
void TakeDefaultsNotHeld(uint8_t* image, uint32_t held) {
  SettingsBlock defaults;
  CopySettingsImage(reinterpret_cast<uint8_t*>(&defaults));
  SetDefaultValues(defaults);
  const uint8_t* from = reinterpret_cast<const uint8_t*>(&defaults);
  std::memcpy(image + held, from + held, sizeof defaults - held);
  constexpr uint32_t frequency = offsetof(SettingsBlock, UpdateFrequency);
  static_assert(sizeof(SettingsBlock::UpdateFrequency) == 4);
  uint32_t loaded;
  std::memcpy(&loaded, image + frequency, 4);
  if (loaded == 0) std::memcpy(image + frequency, from + frequency, 4);
}

// Reads and classifies an open settings file; the record is filled unless it is foreign.
uint32_t ReadOpenFile(PlatformFile file) {
  char head[MagicLength + 1] = {};
  if (PlatformReadFile(file, head, MagicIdentity) != MagicIdentity ||
      std::memcmp(head, Magic, MagicIdentity) != 0) {
    return SettingsForeign;
  }
  if (PlatformReadFile(file, head + MagicIdentity, MagicLength - MagicIdentity) != MagicLength - MagicIdentity) {
    return SettingsForeign;
  }
  uint32_t code = std::memcmp(head, Magic, MagicLength) == 0 ? SettingsCurrent : TextToNumber(head + MagicIdentity);
  // Version digits worth the foreign code ("9:1", ":" counting as ten) mean what that code
  // means: the record is not read. So do digits worth the codes of a missing or a held
  // file ("-01", "-02"): this one is there, and open.
  if (code == SettingsForeign || code == SettingsMissing || code == SettingsHeld) return SettingsForeign;
  uint8_t image[sizeof(SettingsBlock)];
  CopySettingsImage(image);
  uint32_t got = ReadUpTo(file, image, sizeof image);
  // The texts' trailer follows a whole record only.
  uint8_t trailer[TextTrailerCapacity];
  uint32_t trailerSize = got == sizeof image ? ReadUpTo(file, trailer, sizeof trailer) : 0;
  uint32_t held = got == sizeof image ? got : HeldLength(image, got);
  // The defaults first: a text made longer by its UTF-8 may reach past what the file held.
  if (got < sizeof image) TakeDefaultsNotHeld(image, held);
  TextsFromFile(image, held, trailer, trailerSize);
  StoreSettingsImage(image);
  return code;
}

void ShowWelcome() {
  static char welcome[PathWidth];
  CopyText(InterfaceString(StrWelcomeFirst), welcome);
  AppendText(welcome, InterfaceString(StrWelcomeSecond));
  AppendText(welcome, InterfaceString(StrWelcomeThird));
  Question question;
  question.text = welcome;
  question.firstButton = InterfaceString(StrWelcomeReady);
  question.secondButton = InterfaceString(StrWelcomeReadMe);
  question.mode = SmallMessageMode;
  if (PlatformAskQuestion(question) == SecondButtonAnswer) PlatformOpenReadMe();
}

void TerminateText(char* text, uint32_t width) {
  if (std::memchr(text, 0, width) == nullptr) text[width - 1] = 0;
}

void LimitChoice(SharedWord& choice, uint32_t last, uint32_t fallback) {
  if (choice > last) choice = fallback;
}

bool InCoordinateRange(int32_t value) { return value >= -32768 && value <= 32767; }

// A placement that the window could not be restored to is cleared: a placement whose
// length word is not 44 is never restored.
void SanitisePlacement() {
  int32_t* p = gSettings.WindowPlacement;
  bool usable = p[0] == static_cast<int32_t>(PlacementLength) && p[PlacementShowWord] >= 0 &&
                p[PlacementShowWord] <= 11 && p[9] > p[7] && p[10] > p[8];
  for (uint32_t i = 3; i < PlacementWords; ++i) usable = usable && InCoordinateRange(p[i]);
  if (!usable) std::memset(p, 0, sizeof gSettings.WindowPlacement);
}

}  // namespace

// Word by word (every field is a whole number of aligned words), under the shared-text
// lock so that no text is caught half written.
void CopySettingsImage(uint8_t* out) {
  uint32_t* words = reinterpret_cast<uint32_t*>(&gSettings);
  LockSharedText();
  for (uint32_t i = 0; i < sizeof(SettingsBlock) / 4; ++i) {
    uint32_t word = std::atomic_ref<uint32_t>(words[i]).load();
    std::memcpy(out + i * 4, &word, 4);
  }
  UnlockSharedText();
}

void StoreSettingsImage(const uint8_t* image) {
  uint32_t* words = reinterpret_cast<uint32_t*>(&gSettings);
  LockSharedText();
  for (uint32_t i = 0; i < sizeof(SettingsBlock) / 4; ++i) {
    uint32_t word;
    std::memcpy(&word, image + i * 4, 4);
    std::atomic_ref<uint32_t>(words[i]).store(word);
  }
  UnlockSharedText();
}

void ApplyFontDefaults() {
  SetFontDefaultValues(gSettings);
  RestoreInterfaceStrings();
}

void ApplyDefaults() {
  SetDefaultValues(gSettings);
  RestoreInterfaceStrings();
}

void SwitchLanguage(const char* path) {
  // The time-up text the file keeps: while one from the command line shows, the stored one.
  char* timeUp = gCount.TimeUpTextOverride ? gSettings.StoredTimeUpText : gSettings.TimeUpText;
  bool timeUpDefault = std::strcmp(timeUp, InterfaceString(StrDefaultTimeUpText)) == 0;
  bool headerDefault = std::strcmp(gSettings.HeaderText, InterfaceString(StrDefaultHeaderText)) == 0;
  SwitchInterfaceStrings(path);
  if (timeUpDefault) WriteSharedText(timeUp, InterfaceString(StrDefaultTimeUpText), StoredNoteWidth);
  if (headerDefault) CopyText(InterfaceString(StrDefaultHeaderText), gSettings.HeaderText);
  PlatformRepaintWindow(false);
}

void SanitiseSettings() {
  TerminateText(gSettings.AlarmPath, PathWidth);
  TerminateText(gSettings.TimeUpText, NoteWidth);
  TerminateText(gSettings.HeaderText, NoteWidth);
  TerminateText(gSettings.FontName, PathWidth);
  TerminateText(gSettings.AlarmFileNow, PathWidth);
  TerminateText(gSettings.StoredTimeUpText, StoredNoteWidth);
  // Choices index lists and tables: one out of range is taken as its default.
  LimitChoice(gSettings.AlarmAction, AlarmRestart, AlarmDefaultBeep);
  LimitChoice(gSettings.DaysDisplay, DaysAlways, DaysIfBig);
  LimitChoice(gSettings.CountDirection, CountDown, CountUp);
  LimitChoice(gSettings.CountUntil, UntilInfinite, UntilInfinite);
  LimitChoice(gSettings.Resolution, ResolutionMilli, ResolutionDeci);
  LimitChoice(gSettings.WaitForButton, 1, 0);
  LimitChoice(gSettings.ThenAction, ThenNextTime, ThenStop);
  // A font height beyond any screen overflows the display's size arithmetic.
  LimitChoice(gSettings.FontSize, 10000, 100);
  // Colours are 0x00BBGGRR; a high byte would make them palette or invalid references.
  gSettings.TextColour = gSettings.TextColour & 0x00FFFFFFu;
  gSettings.BackColour = gSettings.BackColour & 0x00FFFFFFu;
  for (uint32_t& colour : gSettings.CustomColours) colour &= 0x00FFFFFFu;
  SanitisePlacement();
}

uint32_t ReadSettingsFile() {
  bool held = false;
  PlatformFile file = OpenDataFile(SettingsFileName, &held);
  if (file == nullptr) return held ? SettingsHeld : SettingsMissing;
  uint32_t code = ReadOpenFile(file);
  PlatformCloseFile(file);
  if (code == SettingsForeign || code < 100) {
    ApplyDefaults();
  } else if (code == 110) {
    ApplyFontDefaults();
  }
  SanitiseSettings();
  return code;
}

void LoadSettings() {
  uint32_t code = ReadSettingsFile();
  if (code == SettingsHeld) {
    // The held file is the user's, and so is the strings file read before it: the run
    // takes the defaults in memory and writes neither.
    gSettingsFile.LeaveFileAlone = true;
    SetDefaultValues(gSettings);
  } else if (code == SettingsMissing) {
    ShowWelcome();
    ApplyDefaults();
  } else {
    return;
  }
  SanitiseSettings();
}

void PlaceWindowAt(const int32_t place[4]) {
  int32_t* p = gSettings.WindowPlacement;
  bool usable = place[2] > place[0] && place[3] > place[1];
  for (uint32_t i = 0; i < 4; ++i) usable = usable && InCoordinateRange(place[i]);
  if (!usable) return;
  if (p[0] != static_cast<int32_t>(PlacementLength)) {
    std::memset(p, 0, sizeof gSettings.WindowPlacement);
    p[0] = static_cast<int32_t>(PlacementLength);
    p[PlacementShowWord] = ShowNormal;
  }
  std::memcpy(p + PlacementNormalWord, place, 4 * sizeof *place);
}

void SaveSettings() {
  // A held file at start-up is left alone; a timer beyond the numbers has no temporary
  // file of its own: either saves nothing.
  if (gSettingsFile.LeaveFileAlone || gTimer.Number == NoTimer) return;
  if (PlatformWindowState() == WindowNormal) PlatformGetWindowPlacement(gSettings.WindowPlacement);
  uint8_t image[SettingsFileSize + TextTrailerCapacity];
  std::memcpy(image, Magic, MagicLength);
  CopySettingsImage(image + MagicLength);
  // A time-up text from the command line is for this run only: the file keeps the stored one.
  if (gCount.TimeUpTextOverride) {
    char* timeUpText = reinterpret_cast<char*>(image + MagicLength + offsetof(SettingsBlock, TimeUpText));
    CopyText(gSettings.StoredTimeUpText, timeUpText);
  }
  uint32_t trailer = TextsToFile(image + MagicLength, image + SettingsFileSize);
  static_assert(sizeof image <= LargestDataFile);
  PlatformWriteDataFileSoon(SettingsSlot, SettingsFileName, SettingsTemporaryName(), image, SettingsFileSize + trailer);
}
