// The display's IAccessible, done by hand as one static object with a table of its
// methods. Its name, value and role are its own; everything else (parent, children, the
// buttons, location, hit testing, focus, state) comes from the system's standard object
// for the client area, so that readers still find the buttons under it.
#define CINTERFACE
#define COBJMACROS
#include <windows.h>
#include <oleacc.h>

#include "accessible_display.h"

#include "display.h"
#include "display_speech.h"
#include "interface_strings.h"
#include "main_window.h"
#include "text.h"
#include "timers.h"
#include "late_calls.h"
#include "wide.h"

namespace {

// The interfaces the object answers to, spelled out here: taking them from the GUID
// library would link in a table of thousands of other GUIDs beside them.
constexpr IID UnknownInterface = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID DispatchInterface = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID AccessibleInterface = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

using LresultFromObjectCall = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
using CreateStdAccessibleObjectCall = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
using SysAllocStringCall = BSTR(WINAPI*)(const OLECHAR*);

// The calls of the accessibility DLLs, found at the first request.
struct AccessibilityCalls {
  bool looked;
  LresultFromObjectCall lresultFromObject;
  CreateStdAccessibleObjectCall createStandardObject;
  SysAllocStringCall sysAllocString;
};
AccessibilityCalls Calls{};

bool LoadAccessibilityCalls() {
  if (!Calls.looked) {
    Calls.looked = true;
    HMODULE oleacc = LoadSystemLibrary("oleacc.dll");
    HMODULE automation = LoadSystemLibrary("oleaut32.dll");
    Calls.lresultFromObject = LibraryFunction<LresultFromObjectCall>(oleacc, "LresultFromObject");
    Calls.createStandardObject = LibraryFunction<CreateStdAccessibleObjectCall>(oleacc, "CreateStdAccessibleObject");
    Calls.sysAllocString = LibraryFunction<SysAllocStringCall>(automation, "SysAllocString");
    // An apartment of the main thread: the readers' calls come in through its messages.
    (void)CallCoInitialize();
  }
  return Calls.lresultFromObject && Calls.createStandardObject && Calls.sysAllocString;
}

// The one display object: its method table, the window it stands for and the system's
// standard object of that window's client area (main thread only).
struct DisplayObject {
  const IAccessibleVtbl* lpVtbl;
  HWND window;
  IAccessible* standard;
};

// What the readers' calls get once the window has gone.
constexpr HRESULT Disconnected = CO_E_OBJNOTCONNECTED;

IAccessible* StandardOf(IAccessible* self) { return reinterpret_cast<DisplayObject*>(self)->standard; }

bool IsSelf(VARIANT child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// text as a new BSTR in out.
HRESULT ToBstr(const char* text, BSTR* out) {
  *out = Calls.sysAllocString(WideText<DisplayValueCapacity>(text));
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE QueryInterface(IAccessible* self, REFIID riid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(riid, UnknownInterface) || IsEqualIID(riid, DispatchInterface) ||
      IsEqualIID(riid, AccessibleInterface)) {
    *out = self;
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}
// The object lives as long as the process, so its references are not counted.
ULONG STDMETHODCALLTYPE AddRef(IAccessible*) { return 2; }
ULONG STDMETHODCALLTYPE Release(IAccessible*) { return 1; }

// No type information: readers call the IAccessible methods directly.
HRESULT STDMETHODCALLTYPE GetTypeInfoCount(IAccessible*, UINT* count) {
  *count = 0;
  return S_OK;
}
HRESULT STDMETHODCALLTYPE GetTypeInfo(IAccessible*, UINT, LCID, ITypeInfo** info) {
  *info = nullptr;
  return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE GetIDsOfNames(IAccessible*, REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE Invoke(IAccessible*, DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
  return E_NOTIMPL;
}

// The display's own three properties; those of the children come from the standard object.
HRESULT STDMETHODCALLTYPE GetName(IAccessible* self, VARIANT child, BSTR* name) {
  IAccessible* standard = StandardOf(self);
  if (!standard) return Disconnected;
  if (!IsSelf(child)) return IAccessible_get_accName(standard, child, name);
  // "Time left", or "Time left #2" for timer 2 of several.
  char text[StringSlotSize + TimerNameCapacity];
  CopyText(DisplayName(), text);
  AppendTimerLabel(text);
  return ToBstr(text, name);
}
HRESULT STDMETHODCALLTYPE GetValue(IAccessible* self, VARIANT child, BSTR* value) {
  IAccessible* standard = StandardOf(self);
  if (!standard) return Disconnected;
  if (!IsSelf(child)) return IAccessible_get_accValue(standard, child, value);
  char text[DisplayValueCapacity];
  DisplayValue(text, HeaderShown());
  return ToBstr(text, value);
}
HRESULT STDMETHODCALLTYPE GetRole(IAccessible* self, VARIANT child, VARIANT* role) {
  IAccessible* standard = StandardOf(self);
  if (!standard) return Disconnected;
  if (!IsSelf(child)) return IAccessible_get_accRole(standard, child, role);
  role->vt = VT_I4;
  role->lVal = ROLE_SYSTEM_CLOCK;  // "a control that displays time"
  return S_OK;
}

// Every other method, as the standard object answers it: Forwarder<&IAccessibleVtbl::m>::Call.
template <auto Method>
struct Forwarder;
template <typename... Arguments, HRESULT(STDMETHODCALLTYPE* IAccessibleVtbl::*Method)(IAccessible*, Arguments...)>
struct Forwarder<Method> {
  static HRESULT STDMETHODCALLTYPE Call(IAccessible* self, Arguments... arguments) {
    IAccessible* standard = StandardOf(self);
    return standard ? (standard->lpVtbl->*Method)(standard, arguments...) : Disconnected;
  }
};
template <auto Method>
constexpr auto Forward = Forwarder<Method>::Call;

// Setting a name or value is long deprecated and nothing here can be set.
HRESULT STDMETHODCALLTYPE PutName(IAccessible*, VARIANT, BSTR) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE PutValue(IAccessible*, VARIANT, BSTR) { return E_NOTIMPL; }

constexpr IAccessibleVtbl DisplayMethods = {
    QueryInterface,
    AddRef,
    Release,
    GetTypeInfoCount,
    GetTypeInfo,
    GetIDsOfNames,
    Invoke,
    Forward<&IAccessibleVtbl::get_accParent>,
    Forward<&IAccessibleVtbl::get_accChildCount>,
    Forward<&IAccessibleVtbl::get_accChild>,
    GetName,
    GetValue,
    Forward<&IAccessibleVtbl::get_accDescription>,
    GetRole,
    Forward<&IAccessibleVtbl::get_accState>,
    Forward<&IAccessibleVtbl::get_accHelp>,
    Forward<&IAccessibleVtbl::get_accHelpTopic>,
    Forward<&IAccessibleVtbl::get_accKeyboardShortcut>,
    Forward<&IAccessibleVtbl::get_accFocus>,
    Forward<&IAccessibleVtbl::get_accSelection>,
    Forward<&IAccessibleVtbl::get_accDefaultAction>,
    Forward<&IAccessibleVtbl::accSelect>,
    Forward<&IAccessibleVtbl::accLocation>,
    Forward<&IAccessibleVtbl::accNavigate>,
    Forward<&IAccessibleVtbl::accHitTest>,
    Forward<&IAccessibleVtbl::accDoDefaultAction>,
    PutName,
    PutValue,
};

DisplayObject Display{};  // its methods are put in when it is first handed out

void LetGo() {
  if (Display.standard) IAccessible_Release(Display.standard);
  Display.standard = nullptr;
  Display.window = nullptr;
}

}  // namespace

LRESULT OnGetObject(HWND window, WPARAM flags, LPARAM objectId) {
  // The id is a 32-bit value: on 64-bit Windows lParam may come sign-extended.
  if (static_cast<DWORD>(objectId) != static_cast<DWORD>(OBJID_CLIENT) || !LoadAccessibilityCalls())
    return DefWindowProcW(window, WM_GETOBJECT, flags, objectId);
  if (Display.window != window) {
    LetGo();
    void* standard = nullptr;
    if (FAILED(Calls.createStandardObject(window, OBJID_CLIENT, AccessibleInterface, &standard)))
      return DefWindowProcW(window, WM_GETOBJECT, flags, objectId);
    Display.window = window;
    Display.standard = static_cast<IAccessible*>(standard);
  }
  Display.lpVtbl = &DisplayMethods;
  return Calls.lresultFromObject(AccessibleInterface, flags, reinterpret_cast<LPUNKNOWN>(&Display));
}

void ReleaseAccessibleDisplay(HWND window) {
  if (Display.window == window) LetGo();
}
