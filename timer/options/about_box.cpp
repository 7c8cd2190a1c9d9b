/*
 * Runs the About box, a modal dialog whose list switches one text field between the program's
 * folders and a description of Windows. ShowAboutBox stores the owner and the tooltip window in
 * gOptions and starts the dialog; its procedure fills the list once and hands each command to a
 * handler. ShowAboutPage brings the list, the button and the texts into line with a page number.
 * Mail, web site and folders are all opened through the shell, the mail text passing through
 * PercentEncode first.
 */
#include <windows.h>

#include "folders.h"
#include "late_calls.h"
#include "maker.h"
#include "options.h"
#include "resource.h"
#include "text.h"
#include "tooltip.h"
#include "wide.h"
#include "window_text.h"

namespace {

// A page's place here is its index in the list, so ProgDirsPage must follow the order and the list
// must not sort its entries.
constexpr const wchar_t* AboutPages[] = {L"Prog Dirs", L"Diagnostics"};
constexpr int ProgDirsPage = 0;

void OpenWithShell(HWND box, const char* target) {
  (void)CallShellExecute(box, target, SW_SHOWNORMAL);
}

// The page text field keeps the place its template gives it, in dialog units, between the
// web-site line and the bottom row: it fits there whatever the font and the DPI.
void ShowAboutPage(HWND box, int page) {
  // CB_SETCURSEL sends no selection notification, so this does not lead back here through
  // OnAboutCommand.
  SendDlgItemMessageW(box, IDC_ABOUT_PAGE_LIST, CB_SETCURSEL, page, 0);
  // Open Dirs has nothing to open on the Diagnostics page.
  EnableWindow(GetDlgItem(box, IDC_ABOUT_OPEN_DIRS), page == ProgDirsPage);
  if (page == ProgDirsPage) {
    SetDlgItemTextW(box, IDC_ABOUT_OPEN_DIRS, L"Open Dirs");
    AddControlTooltip(gOptions.Tooltips, box, IDC_ABOUT_OPEN_DIRS,
                      "Opens the directory where the program was installed as well as the directory "
                      "where the program data is stored.");
  }
  SetItemUtf8(box, IDC_ABOUT_WEB_SITE, WebSiteAddress);
  char text[4 * PathWidth];
  if (page == ProgDirsPage) {
    CopyText("Location of program:\r\n", text);
    AppendText(text, gFolders.Program);
    AppendText(text, "\r\n\r\nWhere program stores user data:\r\n");
    AppendText(text, gFolders.Data);
  } else {
    DescribeWindowsVersion(text);
  }
  SetDlgItemTextW(box, IDC_ABOUT_PAGE_TEXT, WideText<sizeof text>(text));
}

void OnInitAboutBox(HWND box) {
  gOptions.AboutOpen = 1;
  SetItemUtf8(box, IDC_ABOUT_SUPPORT_ADDRESS, SupportAddress);
  for (const wchar_t* page : AboutPages)
    SendDlgItemMessageW(box, IDC_ABOUT_PAGE_LIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(page));
  ShowAboutPage(box, ProgDirsPage);
}

void OnEmailUs(HWND box) {
  char description[PathWidth];
  CopyText("v121 ", description);
  DescribeWindowsVersion(description + TextLength(description));
  // Encoding turns a byte into three at most (a blank into "%20"); the 200 are for the scheme, the
  // address and the subject.
  char link[3 * sizeof(description) + 200];
  CopyText("mailto:", link);
  AppendText(link, SupportAddress);
  AppendText(link, "?subject=Quib&body=");
  PercentEncode(description, link + TextLength(link));
  OpenWithShell(box, link);
}

void OnOpenDirs(HWND box) {
  if (SendDlgItemMessageW(box, IDC_ABOUT_PAGE_LIST, CB_GETCURSEL, 0, 0) != ProgDirsPage) return;
  OpenWithShell(box, gFolders.Program);
  OpenWithShell(box, gFolders.Data);
  ShowAboutPage(box, ProgDirsPage);
}

void OnAboutCommand(HWND box, int id, int notification) {
  switch (id) {
    case IDOK:
      gOptions.AboutOpen = 0;
      EndDialog(box, IDOK);
      break;
    case IDC_ABOUT_PAGE_LIST: {
      LRESULT page = SendDlgItemMessageW(box, id, CB_GETCURSEL, 0, 0);
      // With nothing selected the list answers CB_ERR, which is -1 and no page, so the first page
      // is shown.
      ShowAboutPage(box, page == CB_ERR ? ProgDirsPage : int(page));
      break;
    }
    case IDC_ABOUT_EMAIL_US:
      if (notification == BN_CLICKED) OnEmailUs(box);
      break;
    case IDC_ABOUT_GO_TO_SITE:
      if (notification == BN_CLICKED) {
        char site[PathWidth];
        WindowUtf8(GetDlgItem(box, IDC_ABOUT_WEB_SITE), site, sizeof(site));
        OpenWithShell(box, site);
      }
      break;
    case IDC_ABOUT_OPEN_DIRS:
      if (notification == BN_CLICKED) OnOpenDirs(box);
      break;
  }
  // Escape (IDCANCEL) leaves the box open.
}

INT_PTR CALLBACK AboutBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitAboutBox(box);
      return TRUE;
    case WM_COMMAND:
      OnAboutCommand(box, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
  }
  return FALSE;
}

}  // namespace

void PercentEncode(const char* text, char* out) {
  static const char Hex[] = "0123456789ABCDEF";
  for (; *text; ++text) {
    // Unsigned, as a negative char would index before the start of Hex: the UTF-8 byte 0xC3 gives
    // C and 3, so "%C3".
    unsigned char c = static_cast<unsigned char>(*text);
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '.' || c == '_' || c == '~';
    if (plain) {
      *out++ = char(c);
    } else {
      *out++ = '%';
      *out++ = Hex[c >> 4];
      *out++ = Hex[c & 15];
    }
  }
  *out = 0;
}

void ShowAboutBox(HWND owner, HWND tooltips) {
  // A modal dialog still dispatches messages to the program's other windows, so a second call can
  // arrive while the box is open.
  if (gOptions.AboutOpen) return;
  // Both are set before the dialog starts, because WM_INITDIALOG comes before DialogBoxParamW
  // returns and ShowAboutPage already uses the tooltip window.
  gOptions.Owner = owner;
  gOptions.Tooltips = tooltips;
  DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ABOUT_BOX), owner, AboutBoxProc, 0);
  gOptions.AboutOpen = 0;
}
