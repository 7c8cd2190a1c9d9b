// The settings block: every option of the timer and a few runtime words, one global
// record whose bytes are the settings file's image after its 8-byte magic. Its texts are
// UTF-8 here; the file holds them in the ANSI code page, and in UTF-8 behind the record
// where that is needed (settings_texts.h).
#pragma once
#include <cstddef>
#include <cstdint>

#include "shared.h"

// Choice values.
enum : uint32_t { AlarmNoAction = 0, AlarmDefaultBeep, AlarmPlaySound, AlarmRandomSound, AlarmRunFile,
                  AlarmShutdown, AlarmRestart };
enum : uint32_t { DaysNever = 0, DaysIfBig = 1, DaysAlways = 2 };
enum : uint32_t { CountUp = 0, CountDown = 1 };
enum : uint32_t { UntilSetTime = 0, UntilInfinite = 1 };
enum : uint32_t { ResolutionNoSeconds = 0, ResolutionSeconds, ResolutionDeci, ResolutionCenti,
                  ResolutionMilli };
enum : uint32_t { ThenStop = 0, ThenReverse, ThenRepeat, ThenNextTime };
enum : uint32_t { ScalingAuto = 0, ScalingFontSize = 1 };

constexpr uint32_t PathWidth = 600;        // paths and most texts: 599 characters and the end
constexpr uint32_t NoteWidth = 300;         // TimeUpText, HeaderText
constexpr uint32_t StoredNoteWidth = 292;   // StoredTimeUpText
constexpr uint32_t PlacementWords = 11;
constexpr uint32_t PlacementLength = 44;    // the first placement word of a valid placement

struct SettingsBlock {
  SharedWord RememberTimes;
  SharedWord AlarmAction;
  SharedWord RepeatSound;
  SharedWord DaysDisplay;
  SharedWord OnTopTimer;
  SharedWord FlashDisplay;
  SharedWord MinimiseToTray;
  SharedWord HideButtons;
  char AlarmPath[PathWidth];
  SharedWord TimeSelector;  // below PresetCount: that preset; anything else: the set time itself
  SharedWord CountDirection;
  SharedWord CountUntil;
  SharedWord RememberPosition;
  char TimeUpText[NoteWidth];
  char HeaderText[NoteWidth];
  SharedWord QuickSetOnClick;
  SharedWord QuickSetAutoStart;
  SharedWord AutoReset;
  SharedWord AutoMinimise;
  SharedWord ShowTimeUpWindow;
  SharedWord OnTopAlarm;
  SharedWord Mute;
  SharedWord Resolution;
  // Main thread only. After a load it is either usable or all zero (length 0: not restored).
  int32_t WindowPlacement[PlacementWords];
  SharedWord UpdateFrequency;
  SharedWord PresetOne;
  SharedWord PresetTwo;
  SharedWord PresetThree;
  SharedWord WaitForButton;
  SharedWord ThenAction;
  SharedWord ShowTimeUpText;
  SharedWord ShowHeader;
  SharedWord Transparent;
  SharedWord Opacity;
  SharedWord RepeatInterval;
  char FontName[PathWidth];
  SharedWord FontSize;
  SharedWord TextColour;
  SharedWord BackColour;
  uint32_t CustomColours[16];  // main thread only
  SharedWord LastSetTime;
  SharedWord SizeScaling;
  SharedWord RandomState;
  SharedWord AutoFrequency;
  SharedWord BigText;
  SharedWord RevRev;
  SharedWord FontWeight;
  SharedWord FontStyle;  // italic flag in the low byte
  uint8_t Reserved[20];
  SharedWord CountThreadId;  // runtime
  char AlarmFileNow[PathWidth];  // no longer used: its bytes are read and saved as they are
  SharedWord AlarmActive;            // runtime
  SharedWord TransparencySupported;  // runtime
  char StoredTimeUpText[StoredNoteWidth];
};

// The presets, in the order of their lists, menus and selectors (One, Two, Three).
inline constexpr SharedWord SettingsBlock::*PresetFields[] = {&SettingsBlock::PresetOne, &SettingsBlock::PresetTwo,
                                                      &SettingsBlock::PresetThree};
constexpr uint32_t PresetCount = sizeof PresetFields / sizeof PresetFields[0];

// The layout is the file format: every offset is fixed.
static_assert(sizeof(SettingsBlock) == 3000);
static_assert(offsetof(SettingsBlock, RememberTimes) == 0x000);
static_assert(offsetof(SettingsBlock, AlarmAction) == 0x004);
static_assert(offsetof(SettingsBlock, RepeatSound) == 0x008);
static_assert(offsetof(SettingsBlock, DaysDisplay) == 0x00C);
static_assert(offsetof(SettingsBlock, OnTopTimer) == 0x010);
static_assert(offsetof(SettingsBlock, FlashDisplay) == 0x014);
static_assert(offsetof(SettingsBlock, MinimiseToTray) == 0x018);
static_assert(offsetof(SettingsBlock, HideButtons) == 0x01C);
static_assert(offsetof(SettingsBlock, AlarmPath) == 0x020);
static_assert(offsetof(SettingsBlock, TimeSelector) == 0x278);
static_assert(offsetof(SettingsBlock, CountDirection) == 0x27C);
static_assert(offsetof(SettingsBlock, CountUntil) == 0x280);
static_assert(offsetof(SettingsBlock, RememberPosition) == 0x284);
static_assert(offsetof(SettingsBlock, TimeUpText) == 0x288);
static_assert(offsetof(SettingsBlock, HeaderText) == 0x3B4);
static_assert(offsetof(SettingsBlock, QuickSetOnClick) == 0x4E0);
static_assert(offsetof(SettingsBlock, QuickSetAutoStart) == 0x4E4);
static_assert(offsetof(SettingsBlock, AutoReset) == 0x4E8);
static_assert(offsetof(SettingsBlock, AutoMinimise) == 0x4EC);
static_assert(offsetof(SettingsBlock, ShowTimeUpWindow) == 0x4F0);
static_assert(offsetof(SettingsBlock, OnTopAlarm) == 0x4F4);
static_assert(offsetof(SettingsBlock, Mute) == 0x4F8);
static_assert(offsetof(SettingsBlock, Resolution) == 0x4FC);
static_assert(offsetof(SettingsBlock, WindowPlacement) == 0x500);
static_assert(offsetof(SettingsBlock, UpdateFrequency) == 0x52C);
static_assert(offsetof(SettingsBlock, PresetOne) == 0x530);
static_assert(offsetof(SettingsBlock, PresetTwo) == 0x534);
static_assert(offsetof(SettingsBlock, PresetThree) == 0x538);
static_assert(offsetof(SettingsBlock, WaitForButton) == 0x53C);
static_assert(offsetof(SettingsBlock, ThenAction) == 0x540);
static_assert(offsetof(SettingsBlock, ShowTimeUpText) == 0x544);
static_assert(offsetof(SettingsBlock, ShowHeader) == 0x548);
static_assert(offsetof(SettingsBlock, Transparent) == 0x54C);
static_assert(offsetof(SettingsBlock, Opacity) == 0x550);
static_assert(offsetof(SettingsBlock, RepeatInterval) == 0x554);
static_assert(offsetof(SettingsBlock, FontName) == 0x558);
static_assert(offsetof(SettingsBlock, FontSize) == 0x7B0);
static_assert(offsetof(SettingsBlock, TextColour) == 0x7B4);
static_assert(offsetof(SettingsBlock, BackColour) == 0x7B8);
static_assert(offsetof(SettingsBlock, CustomColours) == 0x7BC);
static_assert(offsetof(SettingsBlock, LastSetTime) == 0x7FC);
static_assert(offsetof(SettingsBlock, SizeScaling) == 0x800);
static_assert(offsetof(SettingsBlock, RandomState) == 0x804);
static_assert(offsetof(SettingsBlock, AutoFrequency) == 0x808);
static_assert(offsetof(SettingsBlock, BigText) == 0x80C);
static_assert(offsetof(SettingsBlock, RevRev) == 0x810);
static_assert(offsetof(SettingsBlock, FontWeight) == 0x814);
static_assert(offsetof(SettingsBlock, FontStyle) == 0x818);
static_assert(offsetof(SettingsBlock, Reserved) == 0x81C);
static_assert(offsetof(SettingsBlock, CountThreadId) == 0x830);
static_assert(offsetof(SettingsBlock, AlarmFileNow) == 0x834);
static_assert(offsetof(SettingsBlock, AlarmActive) == 0xA8C);
static_assert(offsetof(SettingsBlock, TransparencySupported) == 0xA90);
static_assert(offsetof(SettingsBlock, StoredTimeUpText) == 0xA94);

extern SettingsBlock gSettings;

constexpr uint32_t SettingsFileSize = 8 + sizeof(SettingsBlock);  // 3,008 bytes

// Classification codes of a settings file (other values: the file's version number).
constexpr uint32_t SettingsCurrent = 1000;    // "QUIB1210"
constexpr uint32_t SettingsForeign = 1001;    // not "QUIB1", or shorter than 8 bytes
constexpr uint32_t SettingsMissing = 0xFFFFFFFF;  // there is no file
constexpr uint32_t SettingsHeld = 0xFFFFFFFE;     // the file is there but stayed held elsewhere

// The settings file's state for the run.
struct SettingsFileState {
  // Set when the file was there at start-up but stayed held elsewhere (a virus scanner, a
  // backup, another timer saving): the settings it holds are unknown, so the run goes on
  // with the defaults and never replaces it.
  bool LeaveFileAlone;
};
extern SettingsFileState gSettingsFile;

// Reads data folder + "dQuib.dat" at start-up: a first run greets the user through the
// question box and applies the defaults; a file held elsewhere beyond the retries is no
// first run: the defaults apply without a welcome and the file is left alone for the run;
// an older or foreign file is mended or reset; a file cut short is taken as far as it
// goes, the fields it lacks taking their defaults.
// Afterwards every text field is NUL-terminated within its width and every choice,
// colour, size and placement is within what later code can use.
void LoadSettings();
// The part of LoadSettings after the welcome: reads the file (others may read it alongside;
// a held one is tried again for a while) and acts on it, returns its classification code
// (SettingsMissing or SettingsHeld when it could not be opened, nothing applied then).
uint32_t ReadSettingsFile();
// Writes data folder + "dQuib.dat" through a temporary file in the same folder that is
// moved over the old one: a failed save leaves the previous file as it was. The record
// is taken as it stands now and written off the calling thread (PlatformWriteDataFileSoon).
// Nothing is written while gSettingsFile.LeaveFileAlone is set.
void SaveSettings();
void ApplyDefaults();
// FontWeight 400, FontStyle 0, then RestoreInterfaceStrings.
void ApplyFontDefaults();
// The user's choice of language: SwitchInterfaceStrings(path), and the time-up and header
// texts that still hold the defaults of the strings replaced take those of the new ones
// (a text the user wrote stays as it is); the display shows them at once.
void SwitchLanguage(const char* path);
// The record's 3,000 bytes, copied out or in as a whole.
void CopySettingsImage(uint8_t* out);
void StoreSettingsImage(const uint8_t* image);
// Brings every field that could lead later code out of bounds back within its range.
void SanitiseSettings();
// Puts the stored placement's normal rectangle at place (left, top, right, bottom), the
// rest of the placement as it was stored, when a window can have that rectangle: the
// place where this timer's window was when its count was kept.
void PlaceWindowAt(const int32_t place[4]);
