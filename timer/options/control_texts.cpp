// The option pages' control texts: which string slot each control shows, as caption and
// as tooltip, in the order the pages apply them. A pair whose control a page lacks does
// nothing there (some name controls no page has).
#include "control_texts.h"

#include "resource.h"
#include "times_page.h"

// One slot may serve several controls, as StrChange does for the four change buttons, so a new
// wording there changes them all. CaptionCount must be raised with each new row: a row too many
// does not compile, but with a row too few std::array fills the rest with {0, 0} and the compiler
// says nothing.
const std::array<ControlSlot, CaptionCount> CaptionTexts = {{
    {StrRevRev, IDC_OPT_REV_REV},
    {StrBigText, IDC_OPT_BIG_TEXT},
    {StrMilliLabel, IDC_OPT_MILLI_LABEL},
    {StrAndThen, IDC_OPT_AND_THEN_LABEL},
    {StrTimeSize, IDC_OPT_TIME_SIZE_LABEL},
    {StrAutoFrequency, IDC_OPT_AUTO_FREQUENCY},
    {StrChange, IDC_OPT_FONT_CHANGE},
    {StrChange, IDC_OPT_TEXT_COLOUR_CHANGE},
    {StrChange, IDC_OPT_BACK_COLOUR_CHANGE},
    {StrView, IDC_OPT_VIEW_CAPTION},
    {StrFont, IDC_OPT_FONT_LABEL},
    {StrTextColour, IDC_OPT_TEXT_COLOUR_LABEL},
    {StrBackColour, IDC_OPT_BACK_COLOUR_LABEL},
    {StrTransparency, IDC_OPT_TRANSPARENCY_LABEL},
    {StrMilliSecondsLabel, IDC_OPT_MILLISECONDS_LABEL},
    {StrResetSettings, IDC_OPT_RESET},
    {StrQuickSetOnClick, IDC_OPT_QUICKSET_ON_CLICK},
    {StrQuickSetAutoStart, IDC_OPT_QUICKSET_AUTO_START},
    {StrAutoMinimise, IDC_OPT_AUTO_MINIMISE},
    {StrShowTimeUpText, IDC_OPT_SHOW_TIMEUP_TEXT},
    {StrFlashDisplay, IDC_OPT_FLASH_DISPLAY},
    {StrHideButtonsBox, IDC_OPT_HIDE_BUTTONS},
    {StrRememberPosition, IDC_OPT_REMEMBER_POSITION},
    {StrShowHeader, IDC_OPT_SHOW_HEADER},
    {StrOnTopTimer, IDC_OPT_ON_TOP_TIMER},
    {StrRememberTimes, IDC_OPT_REMEMBER_TIMES},
    {StrAutoReset, IDC_OPT_AUTO_RESET},
    {StrRepeatSound, IDC_OPT_REPEAT_SOUND},
    {StrOnTopAlarm, IDC_OPT_ON_TOP_ALARM},
    {StrTest, IDC_OPT_TEST_ALARM},
    {StrChange, IDC_OPT_CHANGE_ALARM},
    {StrShowWindow, IDC_OPT_SHOW_TIMEUP_WINDOW},
    {StrMinimiseToTray, IDC_OPT_MINIMISE_TO_TRAY},
    {StrSetTimes, IDC_OPT_SET_TIMES_CAPTION},
    {StrCount, IDC_OPT_COUNT_LABEL},
    {StrUntil, IDC_OPT_UNTIL_LABEL},
    {StrPattern, IDC_OPT_PATTERN_GROUP},
    {StrTimeUpAction, IDC_OPT_ACTION_GROUP},
    {StrText, IDC_OPT_TEXT_GROUP},
    {StrAction, IDC_OPT_ACTION_LABEL},
    {StrOne, IDC_OPT_ONE_LABEL},
    {StrTwo, IDC_OPT_TWO_LABEL},
    {StrThree, IDC_OPT_THREE_LABEL},
    {StrDays, IDC_OPT_DAYS_LABEL},
    {StrHours, IDC_OPT_HOURS_LABEL},
    {StrMinutes, IDC_OPT_MINUTES_LABEL},
    {StrSeconds, IDC_OPT_SECONDS_LABEL},
    {StrUpdateFrequency, IDC_OPT_UPDATE_GROUP},
}};

namespace {

// The tips of the controls but the preset fields.
constexpr ControlSlot ControlTips[] = {
    {StrRevRevTip, IDC_OPT_REV_REV},
    {StrBigTextTip, IDC_OPT_BIG_TEXT},
    {StrAutoFrequencyTip, IDC_OPT_AUTO_FREQUENCY},
    {StrHelpTip, IDC_OPT_HELP},
    {StrSizeScalingTip, IDC_OPT_SIZE_SCALING_LIST},
    {StrResetSettingsTip, IDC_OPT_RESET},
    {StrFontChangeTip, IDC_OPT_FONT_CHANGE},
    {StrTextColourTip, IDC_OPT_TEXT_COLOUR_CHANGE},
    {StrBackColourTip, IDC_OPT_BACK_COLOUR_CHANGE},
    {StrRepeatIntervalTip, IDC_OPT_REPEAT_INTERVAL},
    {StrTransparencyTip, IDC_OPT_TRANSPARENCY},
    {StrQuickSetOnClickTip, IDC_OPT_QUICKSET_ON_CLICK},
    {StrQuickSetAutoStartTip, IDC_OPT_QUICKSET_AUTO_START},
    {StrAutoMinimiseTip, IDC_OPT_AUTO_MINIMISE},
    {StrShowTimeUpTextTip, IDC_OPT_SHOW_TIMEUP_TEXT},
    {StrFlashDisplayTip, IDC_OPT_FLASH_DISPLAY},
    {StrHideButtonsTip, IDC_OPT_HIDE_BUTTONS},
    {StrRememberPositionTip, IDC_OPT_REMEMBER_POSITION},
    {StrShowHeaderTip, IDC_OPT_SHOW_HEADER},
    {StrOnTopTimerTip, IDC_OPT_ON_TOP_TIMER},
    {StrRememberTimesTip, IDC_OPT_REMEMBER_TIMES},
    {StrAutoResetTip, IDC_OPT_AUTO_RESET},
    {StrRepeatSoundTip, IDC_OPT_REPEAT_SOUND},
    {StrOnTopAlarmTip, IDC_OPT_ON_TOP_ALARM},
    {StrTestAlarmTip, IDC_OPT_TEST_ALARM},
    {StrChangeAlarmTip, IDC_OPT_CHANGE_ALARM},
    {StrShowTimeUpWindowTip, IDC_OPT_SHOW_TIMEUP_WINDOW},
    {StrMinimiseToTrayTip, IDC_OPT_MINIMISE_TO_TRAY},
    {StrCountListTip, IDC_OPT_COUNT_LIST},
    {StrWaitListTip, IDC_OPT_WAIT_LIST},
    {StrTimeUpTextTip, IDC_OPT_TIMEUP_TEXT},
    {StrActionListTip, IDC_OPT_ACTION_LIST},
    {StrAlarmPathTip, IDC_OPT_ALARM_PATH},
    {StrHeaderTextTip, IDC_OPT_HEADER_TEXT},
    {StrThenListTip, IDC_OPT_THEN_LIST},
    {StrUpdateFrequencyTip, IDC_OPT_UPDATE_FREQUENCY},
    {StrMilliLabel, IDC_OPT_MILLI_TOOLTIP},
    {StrUntilListTip, IDC_OPT_UNTIL_LIST},
};
// Counted from the table, so a new tip needs no change here, only in TooltipCount.
constexpr uint32_t ControlTipCount = sizeof ControlTips / sizeof ControlTips[0];
// TooltipCount in the header is a plain number, and this holds it to what AllTooltips writes: 38
// control tips and 5 units of 3 presets make 53. Were it larger, pairs of zeros would stay at the
// end of the table; were it smaller, the filling would run past the end.
static_assert(TooltipCount == ControlTipCount + PresetUnitCount * PresetCount);

// The control tips, then each preset field's unit, unit by unit.
constexpr std::array<ControlSlot, TooltipCount> AllTooltips() {
  // The place in this list is the unit number handed to PresetField, so days must stay 0 and
  // milliseconds 4; swapping two would put the wrong unit on a whole row of preset fields. The
  // first four slots are also the captions of the unit labels, so a preset field's tip reads the
  // same as its label.
  constexpr StringSlot UnitSlots[PresetUnitCount] = {StrDays, StrHours, StrMinutes, StrSeconds, StrMilliSeconds};
  std::array<ControlSlot, TooltipCount> all{};
  uint32_t at = 0;
  // at runs on through both parts, so the preset fields begin right behind the last control tip,
  // at index 38.
  for (const ControlSlot& tip : ControlTips) all[at++] = tip;
  // The preset changes fastest: the field of unit 1 (hours) and preset 2 lands at 38 + 1 * 3 + 2 =
  // 43. The casts are needed because braces refuse to narrow to the 16-bit halves of ControlSlot;
  // slots and control ids fit them.
  for (int unit = 0; unit < PresetUnitCount; ++unit)
    for (uint32_t preset = 0; preset < PresetCount; ++preset)
      all[at++] = {uint16_t(UnitSlots[unit]), uint16_t(PresetField(unit, preset))};
  return all;
}

}  // namespace

// constinit makes the compiler work the table out, so it is constant data that other static
// initialisers can already read. It also turns a mistake in AllTooltips into a compile error, as a
// write past the end of the array is not allowed in a constant expression.
constinit const std::array<ControlSlot, TooltipCount> TooltipTexts = AllTooltips();
