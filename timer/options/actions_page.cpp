#include "actions_page.h"

#include "alarm.h"
#include "alarm_kinds.h"
#include "platform.h"
#include "late_calls.h"
#include "options.h"
#include "page_controls.h"
#include "resource.h"
#include "settings.h"
#include "text.h"
#include "wide.h"
#include "window_text.h"

namespace {

// Description and pattern pairs, ended by an empty pair.
constexpr char AlarmFileFilter[] =
    "Audio Files\0*.mid;*.wav;*.mp3;*.rmi;*.aif;*.au;*.snd\0"
    "Executable Files\0*.exe\0"
    "All Files\0*.*\0";
constexpr uint32_t FilterLength = 128;  // the longest filter ChooseAlarmFile takes, NULs counted
static_assert(sizeof AlarmFileFilter <= FilterLength);

// Kept for the whole run, so the dialog offers the filter chosen last time.
OPENFILENAMEW FileDialog = {};

bool IsListId(int id) {
  return id == IDC_OPT_COUNT_LIST || id == IDC_OPT_UNTIL_LIST || id == IDC_OPT_WAIT_LIST ||
         id == IDC_OPT_ACTION_LIST;
}

SharedWord& ListField(int id) {
  switch (id) {
    case IDC_OPT_COUNT_LIST: return gSettings.CountDirection;
    case IDC_OPT_UNTIL_LIST: return gSettings.CountUntil;
    case IDC_OPT_WAIT_LIST: return gSettings.WaitForButton;
    default: return gSettings.AlarmAction;
  }
}

// Runs the chosen alarm action on the path field at once, as a time-up would; the exit
// actions are never run.
void OnTestAlarm(HWND page) {
  if (!AlarmKindOf(gSettings.AlarmAction).Testable) return;
  char file[PathWidth];
  WindowUtf8(GetDlgItem(page, IDC_OPT_ALARM_PATH), file, PathWidth);
  ResolveAlarmFile(file);  // no sound file in the folder: the folder itself is acted on
  RunAlarmAction(gOptions.Owner, file);
}

// Puts a chosen file or folder into the path field; AlarmPath follows when the page is left.
void OnChangeAlarm(HWND page) {
  gAlarm.ChoosingFile = 1;
  char work[PathWidth];
  WindowUtf8(GetDlgItem(page, IDC_OPT_ALARM_PATH), work, PathWidth);
  BOOL chosen = gSettings.AlarmAction == AlarmRandomSound ? ChooseAlarmFolder(page, work)
                                                          : ChooseAlarmFile(page, work, AlarmFileFilter);
  if (chosen) SetItemUtf8(page, IDC_OPT_ALARM_PATH, work);
  gAlarm.ChoosingFile = 0;
}

void StoreActionsPage(HWND page) {
  uint32_t interval = ReadFieldNumber(page, IDC_OPT_REPEAT_INTERVAL);
  gSettings.RepeatInterval = interval < 100 ? 100 : interval;
  char path[PathWidth];
  WindowUtf8(GetDlgItem(page, IDC_OPT_ALARM_PATH), path, PathWidth);
  WriteSharedText(gSettings.AlarmPath, path, PathWidth);  // the count thread copies it at time-up
  StoreListSelection(page, IDC_OPT_COUNT_LIST, gSettings.CountDirection);
  StoreListSelection(page, IDC_OPT_WAIT_LIST, gSettings.WaitForButton);
  StoreListSelection(page, IDC_OPT_ACTION_LIST, gSettings.AlarmAction);
  StoreListSelection(page, IDC_OPT_THEN_LIST, gSettings.ThenAction);
  StoreListSelection(page, IDC_OPT_UNTIL_LIST, gSettings.CountUntil);
  StoreCheckBox(page, IDC_OPT_REPEAT_SOUND, gSettings.RepeatSound);
  StoreCheckBox(page, IDC_OPT_SHOW_TIMEUP_WINDOW, gSettings.ShowTimeUpWindow);
  // A test sound in a media-player window stops; a wave sound started by Test plays on.
  if (gAlarm.SoundEndPosition != 0) StopAlarmSound();
}

void OnActionsCommand(HWND page, int id, int notification) {
  if (IsListId(id)) {
    StoreListSelection(page, id, ListField(id));
    UpdatePageEnabling(page);
  } else if (notification != BN_CLICKED) {
    return;
  } else if (id == IDC_OPT_TEST_ALARM) {
    OnTestAlarm(page);
  } else if (id == IDC_OPT_CHANGE_ALARM) {
    OnChangeAlarm(page);
  }
}

}  // namespace

BOOL ChooseAlarmFile(HWND owner, char* path, const char* filter) {
  if (PlatformFile file = PlatformOpenFile(path, FileReadExclusive)) {
    PlatformCloseFile(file);
  } else if (CallGetSpecialFolderPath(owner, path, PathWidth - 1, CSIDL_PERSONAL, FALSE)) {
    // A folder ending in a backslash is where the dialog starts; without it the
    // dialog would take the folder's last part for a file name.
    AppendText(path, "\\");
  } else {
    path[0] = 0;
  }
  FileDialog.lStructSize = sizeof(FileDialog);
  FileDialog.hwndOwner = owner;
  Wide chosen(path);
  // The filter's texts are plain ASCII, each ended by a NUL, the last by a second one.
  wchar_t pairs[FilterLength];
  uint32_t i = 0;
  do pairs[i] = static_cast<uint8_t>(filter[i]);
  while (filter[i++] != 0 || filter[i] != 0);
  pairs[i] = 0;
  FileDialog.hInstance = GetModuleHandleW(nullptr);
  FileDialog.lpstrFilter = pairs;
  FileDialog.lpstrCustomFilter = nullptr;
  FileDialog.lpstrFile = chosen.Writable();
  FileDialog.nMaxFile = PathWidth;
  FileDialog.lpstrTitle = OptionsTitle;
  FileDialog.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES;
  if (!CallGetOpenFileName(&FileDialog)) return FALSE;
  Narrow(chosen, path, PathWidth);
  return TRUE;
}

int ChooseAlarmFolder(HWND owner, char* path) {
  BROWSEINFOW browse = {};
  browse.hwndOwner = owner;
  browse.lpszTitle = L"Choose Directory:";
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN | BIF_EDITBOX;
  LPITEMIDLIST item = CallBrowseForFolder(&browse);
  if (!item) return 0;
  (void)CallGetPathFromIDList(item, path, PathWidth);
  CallCoTaskMemFree(item);
  return 1;
}

INT_PTR CALLBACK ActionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    OnActionsCommand(page, LOWORD(wParam), HIWORD(wParam));
    return TRUE;
  }
  return HandlePageMessage(page, message, lParam, true, StoreActionsPage);
}
