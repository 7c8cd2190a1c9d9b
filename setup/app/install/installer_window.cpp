#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>
#include <initializer_list>
#include "install/installer_window.h"
#include "bounded_text.h"
#include "catalog_file.h"
#include "install/install_questions.h"
#include "folders.h"
#include "install/after_install.h"
#include "report.h"
#include "run_log.h"
#include "resources/resource.h"
#include "system_calls.h"
#include "text_forms.h"
#include "common/question_box.h"
#include "common/text.h"
#include "common/wide.h"

namespace {

// What the open window works on, kept in its DWLP_USER from WM_INITDIALOG on.
struct InstallerWindow {
  const SetupSession& Session;
  PreparedInstall& Prepared;
};

// The entries of the install-mode and scope lists.
constexpr LRESULT NormalMode = 0;
constexpr LRESULT ExtractMode = 1;
constexpr LRESULT CurrentUserScope = 0;
constexpr LRESULT AllUsersScope = 1;
constexpr LRESULT LocalOnlyScope = 2;

// The window's record; null before WM_INITDIALOG.
InstallerWindow* WindowOf(HWND window) {
  return reinterpret_cast<InstallerWindow*>(GetWindowLongPtrW(window, DWLP_USER));
}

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
  SendDlgItemMessageW(window, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(text).Get()));
}

LRESULT Selected(HWND window, int id) {
  return SendDlgItemMessageW(window, id, CB_GETCURSEL, 0, 0);
}

void SetText(HWND window, int id, const char* text) {
  SetDlgItemTextW(window, id, Wide(text));
}

// A text of the package (ANSI, at most 4,095 bytes) into a control.
void SetPackageText(HWND window, int id, const char* text) {
  wchar_t wide[MaxLicenceLength + 1];
  AnsiToWide(text, wide, MaxLicenceLength + 1);
  SetDlgItemTextW(window, id, wide);
}

// Fills the controls from the package and the default choices.
void OnInitDialog(HWND window, InstallerWindow& installer) {
  SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(&installer));
  const SetupSession& session = installer.Session;
  const PreparedInstall& prepared = installer.Prepared;
  const PackageInfo& package = prepared.Package;
  SetText(window, IDC_PROGRAM_NAME, prepared.ProgramName);
  SetText(window, IDC_VERSION, package.DisplayVersion);
  SetPackageText(window, IDC_PURPOSE, package.Purpose);
  SetText(window, IDC_INFORMATION, prepared.InformationText);
  SetPackageText(window, IDC_LICENCE, package.LicenceText);
  SendDlgItemMessageW(window, IDC_FOLDER, EM_LIMITTEXT, InstallFolderRoom(package).Units, 0);
  SetText(window, IDC_FOLDER, prepared.DefaultFolder);

  InstallChoices defaults = DefaultInstallChoices(session.MachineScope);
  Check(window, IDC_LINK_PROGRAM, defaults.ProgramLink);
  Check(window, IDC_LINK_UNINSTALL, defaults.UninstallLink);
  if (package.Header.Flags & FlagNoRunChoice) EnableControl(window, IDC_RUN_PROGRAM, false);

  AddListEntry(window, IDC_INSTALL_MODE, "Normal");
  AddListEntry(window, IDC_INSTALL_MODE, "Extract");
  SendDlgItemMessageW(window, IDC_INSTALL_MODE, CB_SETCURSEL, NormalMode, 0);
  AddListEntry(window, IDC_SCOPE, "Install for current user");
  AddListEntry(window, IDC_SCOPE, "Install for all users");
  if (session.HasAdminRights) AddListEntry(window, IDC_SCOPE, "Local Install Only");
  LRESULT scope = session.Command.Scope == ScopeAllUsers ? AllUsersScope : CurrentUserScope;
  SendDlgItemMessageW(window, IDC_SCOPE, CB_SETCURSEL, scope, 0);

  // The list offers the scopes of a machine-wide install; an install for the current user
  // only has its one scope.
  ShowDialogControl(window, IDC_SCOPE, session.MachineScope ? SW_SHOW : SW_HIDE);
  bool adminButton = !session.HasAdminRights;
  ShowDialogControl(window, IDC_ADMIN_INSTALL, adminButton ? SW_SHOW : SW_HIDE);
  if (adminButton) SendDlgItemMessageW(window, IDC_ADMIN_INSTALL, BCM_SETSHIELD, 0, TRUE);
}

// The install folder: as typed in the folder box (IDC_FOLDER), or in Extract mode the
// setup folder. False (with a message) when it is refused.
bool TakeFolder(HWND window, const InstallerWindow& installer, bool extract, char* folder) {
  const PreparedInstall& prepared = installer.Prepared;
  uint32_t problem;
  if (extract) {
    BoundedCopy(folder, PathSize, installer.Session.SetupFolder);
    uint32_t length = TextLength(folder);
    if (length > 0 && folder[length - 1] == '\\') folder[length - 1] = 0;
    problem = IsWithinFolder(folder, prepared.Catalog.Folder) ? FolderInCatalog : FolderTaken;
  } else {
    wchar_t wide[MAX_PATH];
    char typed[PathSize];
    GetDlgItemTextW(window, IDC_FOLDER, wide, MAX_PATH);
    problem = WideToUtf8(wide, typed, PathSize)
                  ? TakeInstallFolder(typed, InstallFolderRoom(prepared.Package), prepared.Catalog.Folder, folder)
                  : FolderTooLong;
  }
  if (problem == FolderTaken && RunLogIsWithin(folder)) problem = FolderHoldsLog;
  if (problem == FolderTaken) return true;
  NoticeWithWebsite(installer.Session, InstallFolderProblemText(problem), window);
  return false;
}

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

void OnInstall(HWND window, InstallerWindow& installer) {
  const SetupSession& session = installer.Session;
  if (!Checked(window, IDC_AGREE)) {
    if (Ask(session, "Have you read and do you agree to the license and its conditions?", "Yes, I have",
            "No, I have not", LargeMessageMode, FirstButtonAnswer, window) != FirstButtonAnswer)
      return;
    Check(window, IDC_AGREE, true);
  }
  bool extract = Selected(window, IDC_INSTALL_MODE) == ExtractMode;
  char folder[PathSize];
  if (!TakeFolder(window, installer, extract, folder)) return;
  bool allUsers = Selected(window, IDC_SCOPE) == AllUsersScope;
  InstallTarget target = MakeInstallTarget(installer.Prepared.ProgramName, folder, extract, allUsers);
  EndDialog(window, InstallAndFinish(session, installer.Prepared, target, ChoicesOf(window), window));
}

void OnCancel(HWND window, InstallerWindow& installer) {
  char text[PathSize];
  JoinPath(text, "This action will cancel the installation of ", installer.Prepared.ProgramName, ".");
  if (Ask(installer.Session, text, InstallAbandon, InstallGoOn, SmallMessageMode,
          FirstButtonAnswer, window) != FirstButtonAnswer)
    return;
  CloseCatalog(installer.Prepared.Catalog);
  EndDialog(window, ExitCancelled);
}

void OnAbout(HWND window, const InstallerWindow& installer) {
  NoticeWithWebsite(installer.Session,
                    "Plovane (User Component) 0.89\r\nPuts a program on this computer and takes it off again.", window);
}

void OnChoose(HWND window) {
  BROWSEINFOW browse = {};
  browse.hwndOwner = window;
  browse.lpszTitle = L"Choose the directory to install to";
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN | BIF_RETURNFSANCESTORS;
  bool initialised = SUCCEEDED(CallCoInitialize());
  if (PIDLIST_ABSOLUTE chosen = CallBrowseForFolder(&browse)) {
    wchar_t folder[MAX_PATH];
    if (CallGetPathFromIDList(chosen, folder)) SetDlgItemTextW(window, IDC_FOLDER, folder);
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
  bool normal = Selected(window, IDC_INSTALL_MODE) != ExtractMode;
  bool program = Checked(window, IDC_LINK_PROGRAM);
  EnableControl(window, IDC_FOLDER, normal);
  EnableControl(window, IDC_CHOOSE, normal);
  EnableControl(window, IDC_LINK_PROGRAM, normal);
  // Constant, so that the list is not a copy made in writable data.
  static constexpr int ProgramLinkFollowers[] = {IDC_LINK_README, IDC_LINK_UNINSTALL, IDC_LINK_DESKTOP,
                                                 IDC_LINK_QUICK_LAUNCH};
  for (int id : ProgramLinkFollowers) EnableControl(window, id, normal && program);
  EnableControl(window, IDC_SCOPE, normal);
}

// Any notification of the scope list, even a focus, sets the folder of its scope.
void OnScope(HWND window, const InstallerWindow& installer) {
  char base[PathSize];
  bool found = Selected(window, IDC_SCOPE) == LocalOnlyScope ? LocalMakerFolder(base)
                                                             : GetSpecialFolder(CSIDL_PROGRAM_FILES, base);
  char folder[PathSize];
  if (found && JoinPath(folder, base, "\\", installer.Prepared.ProgramName)) SetText(window, IDC_FOLDER, folder);
}

// The elevated copy gets this one's switches (none, unless the command line gave some).
void OnAdminInstall(HWND window, InstallerWindow& installer) {
  auto started = reinterpret_cast<INT_PTR>(CallShellExecute(window, "runas", installer.Session.SetupFile,
                                                            CommandArguments(installer.Session.CommandLine), nullptr,
                                                            SW_SHOWDEFAULT));
  if (started <= 32) return;
  CloseCatalog(installer.Prepared.Catalog);
  EndDialog(window, ExitDone);
}

void OnCommand(HWND window, int id) {
  if (!WindowOf(window)) return;
  InstallerWindow& installer = *WindowOf(window);
  switch (id) {
    case IDC_INSTALL: OnInstall(window, installer); break;
    case IDC_CANCEL: OnCancel(window, installer); break;
    case IDC_ABOUT: OnAbout(window, installer); break;
    case IDC_CHOOSE: OnChoose(window); break;
    case IDC_LINK_PROGRAM: OnProgramLink(window); break;
    case IDC_INSTALL_MODE: OnInstallMode(window); break;
    case IDC_SCOPE: OnScope(window, installer); break;
    case IDC_ADMIN_INSTALL: OnAdminInstall(window, installer); break;
  }
}

INT_PTR CALLBACK InstallerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: OnInitDialog(window, *reinterpret_cast<InstallerWindow*>(lParam)); return TRUE;
    case WM_COMMAND: OnCommand(window, LOWORD(wParam)); return TRUE;
  }
  return FALSE;
}

}  // namespace

uint32_t ShowInstallerWindow(const SetupSession& session, PreparedInstall& prepared) {
  InstallerWindow installer{session, prepared};
  INT_PTR code = DialogBoxParamW(session.Instance, MAKEINTRESOURCEW(IDD_INSTALLER), nullptr, InstallerProc,
                                 reinterpret_cast<LPARAM>(&installer));
  // A window that cannot be made (no desktop to show it on) ends the run before anything
  // is installed, and says so: never as a finished install.
  if (code < 0) LogLine("The installer window could not be made", "");
  return code < 0 ? ExitNoWindow : static_cast<uint32_t>(code);
}
