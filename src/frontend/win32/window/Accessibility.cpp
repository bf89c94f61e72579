#include "window/Accessibility.h"

#include <commctrl.h>
#include <oleacc.h>

#include <new>
#include <string>

#include "common/Utf.h"
#include "shell/Com.h"
#include "shell/SystemLibrary.h"

// The names are given by answering WM_GETOBJECT for the control's client
// object with the system's own object for the control, wrapped so that the
// name, description and role come from the form table. Annotating the system
// object instead (IAccPropServices::SetHwndPropStr) would need COM at start-up
// for every start, and Wine does not implement it (E_NOTIMPL); the answer to
// WM_GETOBJECT is what both Windows' Active Accessibility and UI Automation's
// bridge to it read, on Windows and under Wine alike.
//
// oleacc, ole32 and oleaut32 are loaded on the first question, not linked:
// a start without a screen reader loads none of them. They come from the
// system folder alone (shell/SystemLibrary.h): oleacc is no known DLL, and a
// file of its name beside the program would otherwise answer the screen
// reader.

namespace noruka::win32 {

namespace {

struct AccessibleEntry {
  std::wstring name;
  std::wstring description;
  LONG role = 0;
};

struct OleFunctions {
  decltype(&CreateStdAccessibleObject) createStdAccessibleObject = nullptr;
  decltype(&LresultFromObject) lresultFromObject = nullptr;
  decltype(&SysAllocString) sysAllocString = nullptr;
  bool ready = false;
};

const OleFunctions& Ole() {
  static const OleFunctions functions = [] {
    OleFunctions f;
    const HMODULE oleacc = LoadSystemLibrary(L"oleacc.dll");
    const HMODULE oleaut32 = LoadSystemLibrary(L"oleaut32.dll");
    f.createStdAccessibleObject =
        FunctionOf<decltype(&CreateStdAccessibleObject)>(oleacc, "CreateStdAccessibleObject");
    f.lresultFromObject = FunctionOf<decltype(&LresultFromObject)>(oleacc, "LresultFromObject");
    f.sysAllocString = FunctionOf<decltype(&SysAllocString)>(oleaut32, "SysAllocString");
    // Marshalling the answer to the asking process needs COM on this thread.
    f.ready = ComOfTheWindowThread().entered && f.createStdAccessibleObject != nullptr &&
              f.lresultFromObject != nullptr && f.sysAllocString != nullptr;
    return f;
  }();
  return functions;
}

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// COM objects end through Release, never through a destructor called from
// outside, so the interfaces have no virtual destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
// The system's object for the control with the table's name, description and
// role; every other question goes to the system's object.
class NamedAccessible final : public IAccessible {
public:
  NamedAccessible(IAccessible* inner, const AccessibleEntry& entry) : inner_(inner), entry_(entry) {}
  NamedAccessible(const NamedAccessible&) = delete;
  NamedAccessible& operator=(const NamedAccessible&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (IsEqualIID(id, __uuidof(IUnknown)) || IsEqualIID(id, __uuidof(IDispatch)) ||
        IsEqualIID(id, __uuidof(IAccessible))) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    // IOleWindow, IEnumVARIANT and the like: the system object's answers.
    return inner_->QueryInterface(id, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return inner_->GetTypeInfoCount(count); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return inner_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return inner_->GetIDsOfNames(id, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argument) override {
    return inner_->Invoke(member, id, locale, flags, parameters, result, exception, argument);
  }

  // IAccessible: the three answers of the table.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!IsSelf(child)) return inner_->get_accName(child, name);
    return Text(entry_.name, name);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (!IsSelf(child)) return inner_->get_accDescription(child, description);
    return Text(entry_.description, description);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!IsSelf(child) || entry_.role == 0) return inner_->get_accRole(child, role);
    if (role == nullptr) return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = entry_.role;
    return S_OK;
  }

  // IAccessible: the system object's answers.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return inner_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    return inner_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return inner_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return inner_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return inner_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return inner_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return inner_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return inner_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return inner_->get_accFocus(child); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return inner_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return inner_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return inner_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    return inner_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return inner_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
    return inner_->accHitTest(left, top, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return inner_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return inner_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return inner_->put_accValue(child, value);
  }

private:
  ~NamedAccessible() { inner_->Release(); }

  static HRESULT Text(const std::wstring& text, BSTR* out) {
    if (out == nullptr) return E_INVALIDARG;
    *out = nullptr;
    if (text.empty()) return S_FALSE;
    *out = Ole().sysAllocString(text.c_str());
    return *out == nullptr ? E_OUTOFMEMORY : S_OK;
  }

  LONG references_ = 1;
  IAccessible* inner_;
  // A copy: a screen reader may hold the object after the control is gone.
  const AccessibleEntry entry_;
};
#pragma GCC diagnostic pop

LRESULT AnswerClientObject(HWND control, const AccessibleEntry& entry, WPARAM wParam) noexcept {
  const OleFunctions& ole = Ole();
  if (!ole.ready) return 0;
  IAccessible* inner = nullptr;
  if (FAILED(ole.createStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible),
                                           reinterpret_cast<void**>(&inner))) ||
      inner == nullptr) {
    return 0;
  }
  NamedAccessible* named = nullptr;
  try {
    named = new NamedAccessible(inner, entry);
  } catch (const std::bad_alloc&) {
  }
  if (named == nullptr) {
    inner->Release();
    return 0;
  }
  // The result holds its own reference to the object.
  const LRESULT result = ole.lresultFromObject(__uuidof(IAccessible), wParam, named);
  named->Release();
  return result > 0 ? result : 0;
}

// A subclass in the system's chain (SetWindowSubclass), so that it composes
// with the displays' own: two procedures swapped in by hand would each call
// the one they found, and the later one's would be lost.
LRESULT CALLBACK AccessibleProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                     DWORD_PTR data) noexcept {
  auto* entry = reinterpret_cast<AccessibleEntry*>(data);
  if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
    if (const LRESULT answer = AnswerClientObject(control, *entry, wParam); answer != 0) return answer;
  } else if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(control, AccessibleProcedure, 0);
    delete entry;
  }
  return DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace

void GiveAccessibleName(HWND control, const noruka::form::Control& entry) {
  if (control == nullptr || entry.accessibleName.empty()) return;
  auto* accessible = new AccessibleEntry;
  accessible->name = ToWide(entry.accessibleName);
  accessible->description = ToWide(entry.accessibleDescription);
  if (entry.kind == noruka::form::Kind::Button) accessible->role = ROLE_SYSTEM_PUSHBUTTON;
  if (entry.kind == noruka::form::Kind::Edit) accessible->role = ROLE_SYSTEM_TEXT;
  if (!SetWindowSubclass(control, AccessibleProcedure, 0, reinterpret_cast<DWORD_PTR>(accessible))) {
    delete accessible;
  }
}

}  // namespace noruka::win32
