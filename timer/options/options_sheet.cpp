/*
 * Builds the options sheet from one table of pages, runs it modally and saves the settings once it
 * closes. The owner and tooltip windows go into gOptions before the sheet starts, because dialog
 * procedures take no such arguments and the page code reads them from there. The pages write to
 * the settings themselves, so the sheet's result is not looked at.
 */
#include <windows.h>
#include <commctrl.h>

#include "actions_page.h"
#include "misc_page.h"
#include "options.h"
#include "resource.h"
#include "settings.h"
#include "times_page.h"
#include "view_page.h"

namespace {

struct PageTemplate {
  int templateId;
  DLGPROC procedure;
};

// In tab order; each template's caption is its tab's text.
constexpr PageTemplate Pages[] = {
    {IDD_ACTIONS_PAGE, ActionsPageProc},
    {IDD_TIMES_PAGE, TimesPageProc},
    {IDD_VIEW_PAGE, ViewPageProc},
    {IDD_MISC_PAGE, MiscPageProc},
};
constexpr int PageCount = sizeof(Pages) / sizeof(Pages[0]);

}  // namespace

OptionsState gOptions{nullptr, nullptr, 0, 0};

void OpenOptionsSheet(HWND owner, HWND tooltips) {
  // The modal sheet goes on dispatching messages, so a second request can arrive while it runs; it
  // ends here instead of opening another sheet.
  if (gOptions.SheetOpen) return;
  gOptions.SheetOpen = 1;
  gOptions.Owner = owner;
  gOptions.Tooltips = tooltips;
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_UPDOWN_CLASS | ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  PROPSHEETPAGEW pages[PageCount] = {};
  for (int i = 0; i < PageCount; ++i) {
    pages[i].dwSize = sizeof(PROPSHEETPAGEW);
    pages[i].dwFlags = PSP_DEFAULT;
    pages[i].hInstance = GetModuleHandleW(nullptr);
    pages[i].pszTemplate = MAKEINTRESOURCEW(Pages[i].templateId);
    pages[i].pfnDlgProc = Pages[i].procedure;
  }
  PROPSHEETHEADERW sheet = {};
  sheet.dwSize = sizeof(sheet);
  // PSH_PROPSHEETPAGE makes the sheet read ppsp as an array of page structures rather than page
  // handles. PSH_NOAPPLYNOW removes the Apply button.
  sheet.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW;
  sheet.hwndParent = owner;
  sheet.hInstance = GetModuleHandleW(nullptr);
  sheet.pszCaption = OptionsTitle;
  sheet.nPages = PageCount;
  sheet.nStartPage = 0;
  sheet.ppsp = pages;
  (void)PropertySheetW(&sheet);
  // OK and Cancel alike: what the pages wrote is kept and saved.
  gOptions.SheetOpen = 0;
  SaveSettings();
  InvalidateRect(owner, nullptr, TRUE);
}
