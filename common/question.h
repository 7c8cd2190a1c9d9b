// A question for the two-button question box: what it shows and how, and its answers.
// Platform-neutral, so that code without Windows headers can put a question.
#pragma once
#include <cstdint>

struct Question {
  const char* text = nullptr;          // the message; nullptr shows an empty field
  const char* firstButton = nullptr;   // caption of button 1
  const char* secondButton = nullptr;  // caption of button 2
  uint32_t mode = 0;                   // below 10: the large message font; 10 or more: small
  bool onTop = true;                   // the box is top-most
  uint32_t autoClose = 0;              // seconds until the box closes by itself; 0 never
};

// The answers of the box (0 only when it could not be shown at all).
enum QuestionAnswer : uint32_t {
  FirstButtonAnswer = 1,   // button 1, Enter on it, or the automatic close
  SecondButtonAnswer = 2,  // button 2 or Escape
};
// The message font: a mode below this one takes the large font, this one or more the small.
constexpr uint32_t SmallMessageMode = 10;
// The mode of a question in the large message font.
constexpr uint32_t LargeMessageMode = 0;
