// The settings file: loading with its first-run welcome, saving, and the defaults.
#include "settings.h"

#include <cstring>

#include "count.h"
#include "data_file.h"
#include "interface_strings.h"
#include "string_slots.h"
#include "platform.h"
#include "text.h"

SettingsBlock Settings;

namespace {

constexpr char SettingsFileName[] = "dQuib.dat";
constexpr char TemporaryFileName[] = "dQuib.tmp";
constexpr char Magic[] = "QUIB1210";
constexpr uint32_t MagicIdentity = 5;  // "QUIB1"
constexpr uint32_t MagicLength = 8;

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
  // A short file leaves the rest of the record as it was.
  uint8_t image[sizeof(SettingsBlock)];
  CopySettingsImage(image);
  uint32_t got = 0;
  for (uint32_t part; got < sizeof image && (part = PlatformReadFile(file, image + got, sizeof image - got)) != 0;) {
    got += part;
  }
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
  int32_t* p = Settings.WindowPlacement;
  bool usable = p[0] == static_cast<int32_t>(PlacementLength) && p[2] >= 0 && p[2] <= 11 &&
                p[9] > p[7] && p[10] > p[8];
  for (uint32_t i = 3; i < PlacementWords; ++i) usable = usable && InCoordinateRange(p[i]);
  if (!usable) std::memset(p, 0, sizeof Settings.WindowPlacement);
}

}  // namespace

// Word by word (every field is a whole number of aligned words), under the shared-text
// lock so that no text is caught half written.
void CopySettingsImage(uint8_t* out) {
  uint32_t* words = reinterpret_cast<uint32_t*>(&Settings);
  LockSharedText();
  for (uint32_t i = 0; i < sizeof(SettingsBlock) / 4; ++i) {
    uint32_t word = std::atomic_ref<uint32_t>(words[i]).load();
    std::memcpy(out + i * 4, &word, 4);
  }
  UnlockSharedText();
}

void StoreSettingsImage(const uint8_t* image) {
  uint32_t* words = reinterpret_cast<uint32_t*>(&Settings);
  LockSharedText();
  for (uint32_t i = 0; i < sizeof(SettingsBlock) / 4; ++i) {
    uint32_t word;
    std::memcpy(&word, image + i * 4, 4);
    std::atomic_ref<uint32_t>(words[i]).store(word);
  }
  UnlockSharedText();
}

void ApplyFontDefaults() {
  Settings.FontWeight = 400;
  Settings.FontStyle = 0;
  RestoreInterfaceStrings();
}

void ApplyDefaults() {
  Settings.RememberTimes = 1;
  Settings.AlarmAction = AlarmDefaultBeep;
  Settings.RepeatSound = 0;
  Settings.DaysDisplay = DaysIfBig;
  Settings.OnTopTimer = 0;
  Settings.FlashDisplay = 1;
  Settings.MinimiseToTray = 0;
  Settings.HideButtons = 0;
  Settings.TimeSelector = 0;
  Settings.CountDirection = CountUp;
  Settings.CountUntil = UntilInfinite;
  Settings.RememberPosition = 1;
  WriteSharedText(Settings.TimeUpText, InterfaceString(StrDefaultTimeUpText), NoteWidth);
  CopyText(InterfaceString(StrDefaultHeaderText), Settings.HeaderText);
  Settings.QuickSetOnClick = 1;
  Settings.QuickSetAutoStart = 1;
  Settings.AutoReset = 0;
  Settings.AutoMinimise = 0;
  Settings.ShowTimeUpWindow = 1;
  Settings.OnTopAlarm = 1;
  Settings.Mute = 0;
  Settings.Resolution = ResolutionDeci;
  Settings.UpdateFrequency = 50;
  Settings.PresetOne = 300000;
  Settings.PresetTwo = 16200000;
  Settings.PresetThree = 1089785800;
  Settings.WaitForButton = 0;
  Settings.ThenAction = ThenStop;
  Settings.ShowTimeUpText = 0;
  Settings.ShowHeader = 0;
  Settings.Transparent = 0;
  Settings.Opacity = 65;
  Settings.RepeatInterval = 1500;
  CopyText("Arial", Settings.FontName);
  Settings.FontSize = 100;
  Settings.TextColour = 0xFFFFFF;
  Settings.BackColour = 0;
  Settings.LastSetTime = 300000;
  Settings.SizeScaling = ScalingAuto;
  Settings.AutoFrequency = 1;
  Settings.BigText = 0;
  Settings.RevRev = 0;
  ApplyFontDefaults();
}

void SanitiseSettings() {
  TerminateText(Settings.AlarmPath, PathWidth);
  TerminateText(Settings.TimeUpText, NoteWidth);
  TerminateText(Settings.HeaderText, NoteWidth);
  TerminateText(Settings.FontName, PathWidth);
  TerminateText(Settings.AlarmFileNow, PathWidth);
  TerminateText(Settings.StoredTimeUpText, StoredNoteWidth);
  // Choices index lists and tables: one out of range is taken as its default.
  LimitChoice(Settings.AlarmAction, AlarmRestart, AlarmDefaultBeep);
  LimitChoice(Settings.DaysDisplay, DaysAlways, DaysIfBig);
  LimitChoice(Settings.CountDirection, CountDown, CountUp);
  LimitChoice(Settings.CountUntil, UntilInfinite, UntilInfinite);
  LimitChoice(Settings.Resolution, ResolutionMilli, ResolutionDeci);
  LimitChoice(Settings.WaitForButton, 1, 0);
  LimitChoice(Settings.ThenAction, ThenNextTime, ThenStop);
  // A font height beyond any screen overflows the display's size arithmetic.
  LimitChoice(Settings.FontSize, 10000, 100);
  // Colours are 0x00BBGGRR; a high byte would make them palette or invalid references.
  Settings.TextColour = Settings.TextColour & 0x00FFFFFFu;
  Settings.BackColour = Settings.BackColour & 0x00FFFFFFu;
  for (uint32_t& colour : Settings.CustomColours) colour &= 0x00FFFFFFu;
  SanitisePlacement();
}

uint32_t ReadSettingsFile() {
  char path[DataFilePathCapacity];
  DataFilePath(SettingsFileName, path);
  PlatformFile file = PlatformOpenFile(path, FileReadExclusive);
  if (file == nullptr) return SettingsMissing;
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
  if (ReadSettingsFile() != SettingsMissing) return;
  ShowWelcome();
  ApplyDefaults();
  SanitiseSettings();
}

void SaveSettings() {
  if (PlatformWindowState() == WindowNormal) PlatformGetWindowPlacement(Settings.WindowPlacement);
  uint8_t image[SettingsFileSize];
  std::memcpy(image, Magic, MagicLength);
  CopySettingsImage(image + MagicLength);
  // A time-up text from the command line is for this run only: the file keeps the stored one.
  if (Count.TimeUpTextOverride) {
    char* timeUpText = reinterpret_cast<char*>(image + MagicLength + offsetof(SettingsBlock, TimeUpText));
    CopyText(Settings.StoredTimeUpText, timeUpText);
  }
  (void)ReplaceDataFile(SettingsFileName, TemporaryFileName, image, sizeof image);
}
