// The two-button question box that both programs use for questions and notices: a
// Question record in, the answer out. Each call shows its own box with its own texts,
// fonts and answer, so boxes open on two threads at once never mix.
#pragma once
#include <windows.h>

#include <cstdint>

#include "question.h"

// Shows the box modally over owner (nullptr for none) and returns the answer.
uint32_t AskQuestion(HWND owner, const Question& question);

// What one box shows and answers, and its fonts.
struct QuestionBoxState {
  Question question;
  uint32_t answer;
  HFONT largeFont;
  HFONT smallFont;
  bool prepared;       // made ahead of its question
  bool asked;          // its question is filled in: only then do its buttons answer
  HWND disabledOwner;  // the owner the asked box disabled, until it ends
};
// A box made ahead, hidden, with the question it will most likely ask, so that asking it
// later is showing it and changing what differs. One thread makes it, keeps its messages
// flowing while it waits, and asks it.
struct PreparedQuestion {
  HWND box;
  HWND owner;
  QuestionBoxState state;  // state.question: what it was filled with, then what it asks
  char text[600];          // the texts it was filled with
  char firstButton[64];
  char secondButton[64];
};
// Makes the hidden box over owner on the calling thread, filled with likely; false when it
// cannot be made.
bool PrepareQuestion(HWND owner, const Question& likely, PreparedQuestion* prepared);
// Shows the prepared box, then gives it question's texts and options where they differ
// from the likely ones; it is modal over its owner as AskQuestion's box. Returns the answer
// (0 when the box went before it was answered). The box is gone after.
uint32_t AskPreparedQuestion(PreparedQuestion* prepared, const Question& question);
// Destroys a prepared box that is not to be asked.
void DiscardPreparedQuestion(PreparedQuestion* prepared);
// ShowWindow(GetDlgItem(dialog, id), showCommand).
void ShowDialogControl(HWND dialog, int id, int showCommand);
