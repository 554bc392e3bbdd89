/*
 * Makes a control report a chosen name to accessibility clients and leaves the rest of its
 * behaviour to the system. GiveAccessibleName subclasses the control with NamedControlProc and
 * stores the text id as the subclass's reference data. When a client asks for the client-area
 * object, AnswerWithName creates the system's standard object, wraps it in a NamedAccessible and
 * turns the wrapper into the message result. Nothing is cached between requests: each successful
 * one makes a new wrapper, which lives until its last reference is released and then releases the
 * standard object.
 */
#include "accessible_names.h"

#include <commctrl.h>
#include <oleacc.h>

#include "app_state.h"

namespace {

// IID_IAccessible, written out: the one of mingw-w64's import libraries did not match.
constexpr IID kIidAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
// Windows identifies a subclass by procedure and id together, so installing and removing it must
// both use this value.
constexpr UINT_PTR kSubclassId = 1;

// The type tag is tested first because lVal means something only for VT_I4. A VT_I4 of 0
// (CHILDID_SELF) is the control itself; a VT_I4 of 3 is a child and goes to the standard object.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The standard object with another name for the control itself; every other call, and the
// name of any child, is the standard object's.
class NamedAccessible final : public IAccessible {
 public:
  // Takes over the caller's reference to the standard object without an AddRef; the destructor
  // gives it back.
  NamedAccessible(IAccessible* standard, const wchar_t* name) : standard_(standard), name_(name) {}
  // A copy would release the same single reference a second time.
  NamedAccessible(const NamedAccessible&) = delete;
  NamedAccessible& operator=(const NamedAccessible&) = delete;

  // The interfaces of the standard object that carry no name go to it; the rest are ours,
  // so that what is marshalled to a client is this object.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // All three ids yield the same pointer, as COM requires a stable identity for IUnknown.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, kIidAccessible)) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    // The standard object counts the reference it hands out here, so this wrapper's own count does
    // not change.
    if (IsEqualIID(iid, IID_IEnumVARIANT) || IsEqualIID(iid, IID_IOleWindow))
      return standard_->QueryInterface(iid, out);
    // Other ids are refused rather than passed on: an IMarshal obtained from the standard object,
    // for example, would marshal that object in place of this one.
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The decision uses the value returned by the decrement, not the member: once the count is
    // lowered, another thread may delete the object, and after the delete below the member is gone
    // too.
    LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
    return standard_->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* exception, UINT* badArgument) override {
    return standard_->Invoke(id, iid, locale, flags, params, result, exception, badArgument);
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    // Decided before the pointer check, so for a child even a null `name` is left to the standard
    // object to judge.
    if (!IsSelf(child)) return standard_->get_accName(child, name);
    if (!name) return E_POINTER;
    *name = SysAllocString(name_);
    // The client receives its own BSTR copy and frees it, which is why the table's text is never
    // handed out directly. SysAllocString gives null when memory runs out.
    return *name ? S_OK : E_OUTOFMEMORY;
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return standard_->get_accChildCount(count); }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return standard_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    return standard_->get_accDescription(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return standard_->get_accRole(child, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return standard_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return standard_->get_accFocus(child); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return standard_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override { return standard_->accSelect(flags, child); }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    return standard_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return standard_->accDoDefaultAction(child); }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  // Private, so that the object can end only through Release and must live on the heap.
  ~NamedAccessible() { standard_->Release(); }

  IAccessible* standard_;  // owned: one reference
  const wchar_t* name_;    // a text of the table, never freed
  // Starts at 1 for the creator, which AnswerWithName drops with its Release.
  LONG references_ = 1;
};

// The answer to WM_GETOBJECT for the client area; 0 (the system makes the standard object
// itself) when any step fails.
LRESULT AnswerWithName(HWND control, WPARAM wParam, TextId name) {
  IAccessible* standard = nullptr;
  if (FAILED(CreateStdAccessibleObject(control, OBJID_CLIENT, kIidAccessible, reinterpret_cast<void**>(&standard))) ||
      !standard)
    return 0;
  // From here the wrapper owns `standard`, so this function must not release it as well.
  auto* named = new NamedAccessible(standard, UiText(name));
  // wParam is passed on as it came with the message, since the system uses it to marshal the
  // object for the asking client.
  LRESULT result = LresultFromObject(kIidAccessible, wParam, named);
  // Drops the creator's reference. If the call above kept none, this destroys the wrapper and with
  // it the standard object.
  named->Release();
  // LresultFromObject reports failure as an error code, which is negative like E_FAIL; it becomes
  // 0 so that the caller does not send it to the client as an answer.
  return result > 0 ? result : 0;
}

LRESULT CALLBACK NamedControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR name) {
  // The object id arrives as a 32-bit value, however the client widened it.
  if (message == WM_GETOBJECT && static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT)) {
    LRESULT result = AnswerWithName(control, wParam, static_cast<TextId>(name));
    // With 0 the message goes on to DefSubclassProc, so the client still gets the control's usual
    // answer, only without the chosen name.
    if (result) return result;
  }
  // WM_NCDESTROY is the last message a window receives, so the subclass must come off here; the
  // control's own procedure still gets the message through the call below.
  if (message == WM_NCDESTROY) RemoveWindowSubclass(control, NamedControlProc, kSubclassId);
  return DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace

// Must run on the thread that created the control, as window subclassing does not work across
// threads. Calling it again for the same control only replaces the text id. The id is stored
// rather than the text, so UiText looks the text up at each request.
void GiveAccessibleName(HWND control, TextId name) {
  SetWindowSubclass(control, NamedControlProc, kSubclassId, static_cast<DWORD_PTR>(name));
}
