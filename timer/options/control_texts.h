// The option pages' control texts: (string slot, control id) pairs for the captions and
// for the tooltips, applied by every page to the controls it has.
#pragma once
#include <array>
#include <cstdint>

#include "string_slots.h"

struct ControlSlot {
  StringSlot slot;
  int control;
};

constexpr uint32_t CaptionCount = 48;
constexpr uint32_t TooltipCount = 53;
extern const std::array<ControlSlot, CaptionCount> CaptionTexts;
extern const std::array<ControlSlot, TooltipCount> TooltipTexts;
