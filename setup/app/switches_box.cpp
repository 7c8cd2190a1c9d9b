/*
 * Shows the list of command-line switches in a modal box, below a message about a refused argument
 * if there is one. ShowSwitchesBox composes the text in a local buffer and hands its address to
 * the dialog procedure, which puts it into the text control. The buffer outlives the box because
 * DialogBoxParamW returns only after EndDialog.
 */
#include <windows.h>
#include "switches_box.h"
#include "bounded_text.h"
#include "resources/resource.h"
#include "common/wide.h"

namespace {

// Bounds both the composed bytes and their wide copy; a caller of ComposeSwitchesText must supply
// a buffer of this size.
constexpr uint32_t SwitchesTextSize = 2048;
constexpr int SwitchColumn = 64;  // dialog units from the left of the text to the explanations

// Tabs, not spaces, align the explanations, and an edit control needs \r\n to break a line.
const char* const SwitchesText =
    "Install:\r\n"
    "\tSetup.exe [/S] [/ALLUSERS | /CURRENTUSER] [/LOG=file] [/NORESTART]\r\n"
    "\t\t[/NOCLOSEAPPLICATIONS] [/D=folder]\r\n"
    "Uninstall, with Setup's copy in the catalog folder:\r\n"
    "\tSetup.exe /KEY [/S] [/LOG=file] [/NORESTART] [/NOCLOSEAPPLICATIONS]\r\n"
    "\r\n"
    "/S\tsilent: no window, no question; the exit code tells the outcome\r\n"
    "\t(also /SILENT and /VERYSILENT)\r\n"
    "/D=folder\tthe install folder, made if missing; unquoted the last argument, or\r\n"
    "\tquoted: \"/D=folder\" or /D=\"folder\"\r\n"
    "/ALLUSERS\tinstall for all users (needs administrator rights)\r\n"
    "/CURRENTUSER\tinstall for the current user only\r\n"
    "/LOG=file\ta plain-text log of the run\r\n"
    "/NORESTART\taccepted: Setup never restarts Windows\r\n"
    "/NOCLOSEAPPLICATIONS\r\n\ta running Quib is not closed: its files stay in use\r\n"
    "/KEY or \\KEY\tuninstall the package of that key\r\n"
    "/?\tshow this list; any other /... is refused";

INT_PTR CALLBACK SwitchesProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      int column = SwitchColumn;
      // With a count of 1 the distance repeats, so stops fall at 64, 128 and so on. Setting them
      // before the text avoids a redraw.
      SendDlgItemMessageW(box, IDC_SWITCHES_TEXT, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&column));
      SetDlgItemTextW(box, IDC_SWITCHES_TEXT, WideText<SwitchesTextSize>(reinterpret_cast<const char*>(lParam)));
      SetFocus(GetDlgItem(box, IDOK));
      return FALSE;  // the focus is set
    }
    case WM_COMMAND:
      // Escape and the close button arrive as IDCANCEL, although the box has only an OK button.
      if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL) return FALSE;
      EndDialog(box, 0);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

void ComposeSwitchesText(const char* problem, char* text) {
  // The appends below continue at the terminator, so the buffer must start as an empty string.
  text[0] = 0;
  if (problem[0]) {
    BoundedAppend(text, SwitchesTextSize, problem);
    BoundedAppend(text, SwitchesTextSize, "\r\n\r\n");
  }
  BoundedAppend(text, SwitchesTextSize, SwitchesText);
}

void ShowSwitchesBox(HINSTANCE instance, const char* problem) {
  char text[SwitchesTextSize];
  ComposeSwitchesText(problem, text);
  (void)DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_SWITCHES), nullptr, SwitchesProc,
                        reinterpret_cast<LPARAM>(text));
}
