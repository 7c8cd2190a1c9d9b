#include <windows.h>
#include <exdisp.h>
#include <shldisp.h>
#include <shlobj.h>
#include "shell_start.h"
#include "system_calls.h"
#include "common/wide.h"

namespace {

// The service id of the top-level browser (SID_STopLevelBrowser). The interface and class
// ids come from the headers through __uuidof: the ids of the uuid library would bring
// tens of kilobytes of other ids along.
constexpr GUID TopLevelBrowserService = {0x4c96be40, 0x915c, 0x11cf, {0x99, 0xd3, 0x00, 0xaa, 0x00, 0x4a, 0xe8, 0x37}};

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
  if (FAILED(CallCoCreateInstance(__uuidof(ShellWindows), __uuidof(IShellWindows), windows.Out(), CLSCTX_LOCAL_SERVER)))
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
  return SUCCEEDED(desktop.Object->QueryInterface(__uuidof(IServiceProvider), services.Out())) &&
         SUCCEEDED(services.Object->QueryService(TopLevelBrowserService, __uuidof(IShellBrowser), browser.Out())) &&
         SUCCEEDED(browser.Object->QueryActiveShellView(&view.Object)) && view.Object &&
         SUCCEEDED(view.Object->GetItemObject(SVGIO_BACKGROUND, __uuidof(IDispatch), background.Out())) &&
         SUCCEEDED(background.Object->QueryInterface(__uuidof(IShellFolderViewDual), folderView.Out())) &&
         SUCCEEDED(folderView.Object->get_Application(&application.Object)) && application.Object &&
         SUCCEEDED(application.Object->QueryInterface(__uuidof(IShellDispatch2), shell->Out()));
}

bool StartThroughDesktop(const char* file) {
  Held<IShellDispatch2> shell;
  if (!DesktopShell(&shell)) return false;
  BSTR path = CallSysAllocString(Wide(file));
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

void StartAsDesktopUser(const SetupSession& session, const char* file) {
  bool started = false;
  if (session.HasAdminRights) {
    bool initialised = SUCCEEDED(CallCoInitialize());
    started = StartThroughDesktop(file);
    if (initialised) CallCoUninitialize();
  }
  if (!started) (void)CallShellExecute(nullptr, "open", file, nullptr, nullptr, SW_SHOWNORMAL);
}
