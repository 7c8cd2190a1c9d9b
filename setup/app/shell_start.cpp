#include <windows.h>
#include <exdisp.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shlobj.h>
#include "shell_start.h"
#include "setup_state.h"
#include "system_calls.h"

namespace {

// Releases a COM object when it goes out of scope.
template <typename Interface>
struct Held {
  Interface* Object = nullptr;
  ~Held() {
    if (Object) Object->Release();
  }
  void** Out() { return reinterpret_cast<void**>(&Object); }
};

// The desktop's own shell, reached from its window in the shell windows' list: its
// view's background object leads to the Shell.Application object of that process.
bool DesktopShell(Held<IShellDispatch2>* shell) {
  Held<IShellWindows> windows;
  if (FAILED(CallCoCreateInstance(CLSID_ShellWindows, IID_IShellWindows, windows.Out(), CLSCTX_LOCAL_SERVER)))
    return false;
  VARIANT none = {};
  long window = 0;
  Held<IDispatch> desktop;
  if (windows.Object->FindWindowSW(&none, &none, SWC_DESKTOP, &window, SWFO_NEEDDISPATCH, &desktop.Object) !=
          S_OK ||
      !desktop.Object)
    return false;
  Held<IServiceProvider> services;
  Held<IShellBrowser> browser;
  Held<IShellView> view;
  Held<IDispatch> background;
  Held<IShellFolderViewDual> folderView;
  Held<IDispatch> application;
  return SUCCEEDED(desktop.Object->QueryInterface(IID_IServiceProvider, services.Out())) &&
         SUCCEEDED(services.Object->QueryService(SID_STopLevelBrowser, IID_IShellBrowser, browser.Out())) &&
         SUCCEEDED(browser.Object->QueryActiveShellView(&view.Object)) && view.Object &&
         SUCCEEDED(view.Object->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, background.Out())) &&
         SUCCEEDED(background.Object->QueryInterface(IID_IShellFolderViewDual, folderView.Out())) &&
         SUCCEEDED(folderView.Object->get_Application(&application.Object)) && application.Object &&
         SUCCEEDED(application.Object->QueryInterface(IID_IShellDispatch2, shell->Out()));
}

bool StartThroughDesktop(const char* file) {
  wchar_t wide[MAX_PATH];
  if (!MultiByteToWideChar(CP_ACP, 0, file, -1, wide, MAX_PATH)) return false;
  Held<IShellDispatch2> shell;
  if (!DesktopShell(&shell)) return false;
  BSTR path = CallSysAllocString(wide);
  BSTR verb = CallSysAllocString(L"open");
  bool started = false;
  if (path && verb) {
    VARIANT none = {};
    VARIANT operation = {};
    operation.vt = VT_BSTR;
    operation.bstrVal = verb;
    VARIANT show = {};
    show.vt = VT_I4;
    show.lVal = SW_SHOWNORMAL;
    started = SUCCEEDED(shell.Object->ShellExecute(path, none, none, operation, show));
  }
  CallSysFreeString(path);
  CallSysFreeString(verb);
  return started;
}

}  // namespace

void StartAsDesktopUser(const char* file) {
  bool started = false;
  if (State.HasAdminRights && State.IsNtFamily) {
    bool initialised = SUCCEEDED(CallCoInitialize());
    started = StartThroughDesktop(file);
    if (initialised) CallCoUninitialize();
  }
  if (!started) (void)CallShellExecute(nullptr, "open", file, nullptr, nullptr, SW_SHOWNORMAL);
}
