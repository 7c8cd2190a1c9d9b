// The option pages' control texts: (string slot, control id) pairs for the captions and
// for the tooltips, applied by every page to the controls it has.
#pragma once
#include <array>
#include <cstdint>

#include "string_slots.h"

// Two 16-bit halves, as a table of a hundred pairs is a good part of the program's
// constant data: the slots and the control ids all lie below 65,536.
struct ControlSlot {
  uint16_t slot;     // a StringSlot
  uint16_t control;  // a control id
};

constexpr uint32_t CaptionCount = 48;
constexpr uint32_t TooltipCount = 53;
extern const std::array<ControlSlot, CaptionCount> CaptionTexts;
extern const std::array<ControlSlot, TooltipCount> TooltipTexts;
