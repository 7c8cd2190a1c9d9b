// Resource ids of the question box's dialog template, which each program carries in its
// own .rc file (titled with its own name). Included by those .rc files and the code.
#pragma once

#define QUESTION_BOX_DIALOG 1601
#define QUESTION_BOX_MESSAGE 1601
#define QUESTION_BOX_ICON 500
