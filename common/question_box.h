// The two-button question box that both programs use for questions and notices: a
// Question record in, the answer out. Each call shows its own box with its own texts,
// fonts and answer, so boxes open on two threads at once never mix.
#pragma once
#include <windows.h>

#include <cstdint>

#include "question.h"

// Shows the box modally over owner (nullptr for none) and returns the answer.
uint32_t AskQuestion(HWND owner, const Question& question);
// ShowWindow(GetDlgItem(dialog, id), showCommand).
void ShowDialogControl(HWND dialog, int id, int showCommand);
