// The installer window: a modal dialog that shows the package and the choices of an
// install, and runs the install from its Install button.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>
#include <initializer_list>
#include "setup_state.h"
#include "system_calls.h"
#include "bounded_text.h"
#include "catalog_file.h"
#include "folders.h"
#include "report.h"
#include "resources/resource.h"
#include "common/question_box.h"
#include "common/text.h"

namespace {

void EnableControl(HWND window, int id, bool enable) {
  EnableWindow(GetDlgItem(window, id), enable ? TRUE : FALSE);
}

bool Checked(HWND window, int id) {
  return IsDlgButtonChecked(window, id) == BST_CHECKED;
}

void Check(HWND window, int id, bool checked) {
  CheckDlgButton(window, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void AddListEntry(HWND window, int id, const char* text) {
  SendDlgItemMessageA(window, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

// The list offers the scopes of a machine-wide install; an install for the current user
// only has its one scope.
bool ScopeListShown() {
  return State.IsNtFamily && State.MachineScope;
}

// Fills the controls from the package and the default choices.
void OnInitDialog(HWND window) {
  const PackageInfo& package = State.Package;
  SetDlgItemTextA(window, IDC_PROGRAM_NAME, package.ProgramName);
  SetDlgItemTextA(window, IDC_VERSION, package.DisplayVersion);
  SetDlgItemTextA(window, IDC_PURPOSE, package.Purpose);
  SetDlgItemTextA(window, IDC_INFORMATION, State.InformationText);
  SetDlgItemTextA(window, IDC_LICENCE, package.LicenceText);
  // The limit holds for typing only, not for text set by the program, so TakeTypedFolder still has
  // to check the folder.
  SendDlgItemMessageA(window, IDC_FOLDER, EM_LIMITTEXT, InstallFolderLimit(), 0);
  SetDlgItemTextA(window, IDC_FOLDER, State.InstallFolder);

  InstallChoices defaults = DefaultInstallChoices();
  // Only these two boxes are set from the defaults; the others start as the dialog resource has
  // them.
  Check(window, IDC_LINK_PROGRAM, defaults.ProgramLink);
  Check(window, IDC_LINK_UNINSTALL, defaults.UninstallLink);
  if (package.Header.Flags & FlagNoRunChoice) EnableControl(window, IDC_RUN_PROGRAM, false);

  // The position in the list is the meaning: OnInstall and OnInstallMode take 1 as Extract. The
  // list must therefore keep the order of these calls and not be sorted.
  AddListEntry(window, IDC_INSTALL_MODE, "Normal");
  AddListEntry(window, IDC_INSTALL_MODE, "Extract");
  SendDlgItemMessageA(window, IDC_INSTALL_MODE, CB_SETCURSEL, 0, 0);
  AddListEntry(window, IDC_SCOPE, "Install for current user");
  AddListEntry(window, IDC_SCOPE, "Install for all users");
  // Added last so that it gets position 2, which OnScope takes as the local folder. Without
  // administrator rights that position does not exist.
  if (State.HasAdminRights) AddListEntry(window, IDC_SCOPE, "Local Install Only");
  // AllUsers serves as the list position too: 0 is the current user, 1 is all users. Selecting by
  // message sends no notification, so the folder set above stays.
  State.AllUsers = State.Command.Scope == ScopeAllUsers ? 1 : 0;
  SendDlgItemMessageA(window, IDC_SCOPE, CB_SETCURSEL, State.AllUsers, 0);

  ShowDialogControl(window, IDC_SCOPE, ScopeListShown() ? SW_SHOW : SW_HIDE);
  bool adminButton = State.IsNtFamily && !State.HasAdminRights;
  ShowDialogControl(window, IDC_ADMIN_INSTALL, adminButton ? SW_SHOW : SW_HIDE);
  if (adminButton) SendDlgItemMessageA(window, IDC_ADMIN_INSTALL, BCM_SETSHIELD, 0, TRUE);
}

// The install folder as typed in the folder box (IDC_FOLDER). False (with a message) when
// it is refused.
bool TakeTypedFolder(HWND window) {
  char typed[PathSize];
  GetDlgItemTextA(window, IDC_FOLDER, typed, PathSize);
  uint32_t problem = TakeInstallFolder(typed, State.InstallFolder);
  if (problem == FolderTaken) return true;
  NoticeWithWebsite(InstallFolderProblemText(problem), window);
  return false;
}

// A greyed box still reports its tick, so UninstallLink can be true while ProgramLink is false.
InstallChoices ChoicesOf(HWND window) {
  InstallChoices choices;
  choices.ProgramLink = Checked(window, IDC_LINK_PROGRAM);
  choices.ReadMeLink = Checked(window, IDC_LINK_README);
  choices.UninstallLink = Checked(window, IDC_LINK_UNINSTALL);
  choices.DesktopLink = Checked(window, IDC_LINK_DESKTOP);
  choices.QuickLaunchLink = Checked(window, IDC_LINK_QUICK_LAUNCH);
  choices.RunProgram = Checked(window, IDC_RUN_PROGRAM);
  choices.ViewReadMe = Checked(window, IDC_VIEW_README);
  return choices;
}

// Settles the licence, the mode and the folder in turn, and a refusal at any of them returns with
// the window still open. Only then are the paths built in State and the install run.
void OnInstall(HWND window) {
  if (!Checked(window, IDC_AGREE)) {
    if (Ask("Have you read and do you agree to the license and its conditions?", "Yes, I have",
            "No, I have not", 0, FirstButtonAnswer, window) != FirstButtonAnswer)
      return;
    // The tick stays, so a folder refused further down does not bring the licence question back on
    // the next try.
    Check(window, IDC_AGREE, true);
  }
  State.ExtractMode =
      SendDlgItemMessageA(window, IDC_INSTALL_MODE, CB_GETCURSEL, 0, 0) == 1 ? 1 : 0;
  if (State.ExtractMode) {
    // Extract mode ignores the folder box and uses Setup's own folder. LocateSelf leaves a
    // trailing backslash there, which is cut for the catalog test and put back below: "C:\Files\"
    // becomes "C:\Files", then "C:\Files\" again. The length test covers the empty folder
    // LocateSelf leaves when it fails.
    BoundedCopy(State.InstallFolder, PathSize, State.SetupFolder);
    size_t length = TextLength(State.InstallFolder);
    if (length > 0 && State.InstallFolder[length - 1] == '\\') State.InstallFolder[length - 1] = 0;
    if (IsInCatalogFolder(State.InstallFolder)) {
      NoticeWithWebsite(InstallFolderProblemText(FolderInCatalog), window);
      return;
    }
  } else if (!TakeTypedFolder(window)) {
    return;
  }
  // Must come before the two joins, which put the file name straight after the folder without
  // adding a separator.
  BoundedAppend(State.InstallFolder, PathSize, "\\");
  JoinPath(State.ProgramFile, State.InstallFolder, State.Package.ProgramName, ".exe");
  JoinPath(State.ReadMeFile, State.InstallFolder, "ReadMe.htm");

  InstallAndFinish(ChoicesOf(window), window);
  // The window closes whatever came of the install; the result of the run is not passed through
  // EndDialog.
  EndDialog(window, 0);
}

void OnCancel(HWND window) {
  char text[PathSize];
  JoinPath(text, "This action will cancel the installation of ", State.Package.ProgramName, ".");
  // The first button abandons here, the reverse of AskToRetryWrite, where the first button goes
  // on.
  if (Ask(text, "Abandon installation", "Continue with Install", 10, FirstButtonAnswer, window) != FirstButtonAnswer) return;
  CloseCatalog();
  // WinMain returns this as the exit code of the process.
  State.ExitCode = ExitCancelled;
  EndDialog(window, 0);
}

void OnAbout(HWND window) {
  NoticeWithWebsite(
      "Plovane (User Component) 0.89\r\nPuts a program on this computer and takes it off again.",
      window);
}

void OnChoose(HWND window) {
  BROWSEINFOA browse = {};
  browse.hwndOwner = window;
  browse.lpszTitle = "Choose the directory to install to";
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN | BIF_RETURNFSANCESTORS;
  // A COM start that finds COM already started on this thread also counts as success and needs its
  // own CoUninitialize; a failed one must not be undone. Hence the flag.
  bool initialised = SUCCEEDED(CallCoInitialize());
  // Null means the user cancelled, and the folder box keeps its text. Otherwise the item list
  // belongs to the caller and is freed below, even when it has no file system path.
  if (PIDLIST_ABSOLUTE chosen = CallBrowseForFolder(&browse)) {
    char folder[MAX_PATH];
    // The chosen folder is only shown here; it is checked like a typed one when Install is
    // pressed.
    if (CallGetPathFromIDList(chosen, folder)) SetDlgItemTextA(window, IDC_FOLDER, folder);
    CallCoTaskMemFree(chosen);
  }
  if (initialised) CallCoUninitialize();
}

void OnProgramLink(HWND window) {
  bool program = Checked(window, IDC_LINK_PROGRAM);
  EnableControl(window, IDC_LINK_README, program);
  EnableControl(window, IDC_LINK_UNINSTALL, program);
}

void OnInstallMode(HWND window) {
  // Anything but position 1 counts as normal, also no selection at all, which matches the test in
  // OnInstall.
  bool normal = SendDlgItemMessageA(window, IDC_INSTALL_MODE, CB_GETCURSEL, 0, 0) != 1;
  bool program = Checked(window, IDC_LINK_PROGRAM);
  EnableControl(window, IDC_FOLDER, normal);
  EnableControl(window, IDC_CHOOSE, normal);
  EnableControl(window, IDC_LINK_PROGRAM, normal);
  for (int id : {IDC_LINK_README, IDC_LINK_UNINSTALL, IDC_LINK_DESKTOP, IDC_LINK_QUICK_LAUNCH})
    EnableControl(window, id, normal && program);
  EnableControl(window, IDC_SCOPE, normal && State.IsNtFamily);
}

// Any notification of the scope list, even a focus, sets the folder of its scope.
void OnScope(HWND window) {
  // Position 2, the local install, leaves AllUsers at 0 and differs from the current user's only
  // in its base folder.
  LRESULT scope = SendDlgItemMessageA(window, IDC_SCOPE, CB_GETCURSEL, 0, 0);
  State.AllUsers = scope == 1 ? 1 : 0;
  char base[PathSize];
  bool found = scope == 2 ? LocalMakerFolder(base) : GetSpecialFolder(CSIDL_PROGRAM_FILES, base);
  char folder[PathSize];
  // With the base "C:\Program Files" and a program named Example the box shows "C:\Program
  // Files\Example". If the base is not found or the path does not fit, the old text stays.
  if (found && JoinPath(folder, base, "\\", State.Package.ProgramName))
    SetDlgItemTextA(window, IDC_FOLDER, folder);
}

// The elevated copy gets this one's switches (none, unless the command line gave some).
void OnAdminInstall(HWND window) {
  auto started = reinterpret_cast<INT_PTR>(CallShellExecute(
      window, "runas", State.SetupFile, CommandArguments(ProcessCommandLine()), nullptr, SW_SHOWDEFAULT));
  // ShellExecute reports success by a value above 32. Anything else, such as a declined elevation
  // prompt, leaves this window open to go on without the rights.
  if (started <= 32) return;
  CloseCatalog();
  EndDialog(window, 0);
}

// Only the control's id arrives here, not the notification code, so a list runs its handler on
// focus and drop-down as well as on a new choice. Handlers of lists must bear being run
// repeatedly.
void OnCommand(HWND window, int id) {
  switch (id) {
    case IDC_INSTALL: OnInstall(window); break;
    case IDC_CANCEL: OnCancel(window); break;
    case IDC_ABOUT: OnAbout(window); break;
    case IDC_CHOOSE: OnChoose(window); break;
    case IDC_LINK_PROGRAM: OnProgramLink(window); break;
    case IDC_INSTALL_MODE: OnInstallMode(window); break;
    case IDC_SCOPE: OnScope(window); break;
    case IDC_ADMIN_INSTALL: OnAdminInstall(window); break;
  }
}

INT_PTR CALLBACK InstallerProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: OnInitDialog(window); return TRUE;
    case WM_COMMAND: OnCommand(window, LOWORD(wParam)); return TRUE;
  }
  return FALSE;
}

}  // namespace

// Returns only after a handler has called EndDialog. The dialog's own result is dropped because
// the outcome is kept in State.
void ShowInstallerWindow() {
  (void)DialogBoxParamA(State.Instance, MAKEINTRESOURCEA(IDD_INSTALLER), nullptr, InstallerProc, 0);
}
