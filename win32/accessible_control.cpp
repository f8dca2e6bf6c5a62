/*
 * Gives a control's client-area accessible object a name and description chosen by the program,
 * and leaves every other answer to the system's standard object. exposeAccessibleText stores a
 * pointer to the caller's AccessibleText as a window property and subclasses the control. The
 * subclass answers WM_GETOBJECT for OBJID_CLIENT by wrapping the standard object in an
 * AnnotatedAccessible that reads that text. AccessibilityLibrary::get looks up the COM and
 * accessibility functions once, on the first request; if any is missing, the control keeps its own
 * answer. The property is removed on WM_NCDESTROY.
 */
#include "win32/accessible_control.h"

#include "win32/library_function.h"
#include "win32/subclass.h"

// MinGW's import library defines IID_IAccessible as code, not as the GUID:
// define the interface ids here.
#include <initguid.h>
#include <oleacc.h>

namespace {

// The accessibility and COM libraries, loaded the first time a screen reader
// asks for a control: a start without one does not pay for them.
struct AccessibilityLibrary {
    // Each pointer stays null unless all three libraries loaded and COM started on this thread,
    // and loaded() checks all three together.
    decltype(&CreateStdAccessibleObject) createStandard = nullptr;
    decltype(&LresultFromObject) resultFromObject = nullptr;
    decltype(&SysAllocStringLen) allocString = nullptr;

    // A function-local static: the lambda runs once, on the first call, and every later call
    // returns that same result, whether it loaded or not. COM is started apartment-threaded on the
    // thread that makes that first call, which is the thread running the control's window
    // procedure.
    static const AccessibilityLibrary &get()
    {
        static const AccessibilityLibrary library = [] {
            AccessibilityLibrary l;
            // These modules are never freed here, because the function pointers taken from them
            // are kept for the rest of the run.
            HMODULE ole = LoadLibraryW(L"ole32.dll");
            HMODULE automation = LoadLibraryW(L"oleaut32.dll");
            HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
            const auto initialize = libraryFunction<decltype(&CoInitializeEx)>(ole, "CoInitializeEx");
            // Any failure returns the all-null object, so loaded() stays false and controls keep
            // answering with their own procedure. A CoInitializeEx failure, for instance a thread
            // already in another apartment model, stops the lookup as well.
            if (!initialize || !automation || !oleacc || FAILED(initialize(nullptr, COINIT_APARTMENTTHREADED)))
                return l;
            l.createStandard = libraryFunction<decltype(l.createStandard)>(oleacc, "CreateStdAccessibleObject");
            l.resultFromObject = libraryFunction<decltype(l.resultFromObject)>(oleacc, "LresultFromObject");
            l.allocString = libraryFunction<decltype(l.allocString)>(automation, "SysAllocStringLen");
            return l;
        }();
        return library;
    }

    // All three must be present, because answering needs to create the standard object, hand it
    // out and allocate strings.
    bool loaded() const { return createStandard && resultFromObject && allocString; }
};

// The system's accessible object for a control, answering for it in every
// way but the name and the description. Any interface other than
// IAccessible is the system object's own.
class AnnotatedAccessible final : public IAccessible {
public:
    // Takes over the caller's reference to `standard` and releases it only when this object's own
    // count reaches zero. `text` is held by reference, so it must outlive every reference a screen
    // reader still holds.
    AnnotatedAccessible(IAccessible *standard, const AccessibleText &text) : standard(standard), text(text) {}

    // The three interfaces this class implements are answered with itself. Any other interface
    // goes to the system object, so through it the name and description are the system's, not
    // `text`'s.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **out) override
    {
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
            *out = static_cast<IAccessible *>(this);
            AddRef();
            return S_OK;
        }
        return standard->QueryInterface(iid, out);
    }
    // Interlocked, because COM callers may change the count from more than one thread.
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count starts at one for the creator. At zero the wrapped system object is released
        // first, and then this object is deleted.
        const ULONG left = InterlockedDecrement(&references);
        if (left == 0) {
            standard->Release();
            delete this;
        }
        return left;
    }

    // Only the control itself (CHILDID_SELF) gets the set name. Its children, and the control
    // itself while the name is empty, get whatever the system object gives.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override
    {
        if (isSelf(child) && !text.name.empty())
            return answer(text.name, name);
        return standard->get_accName(child, name);
    }
    // The same rule as the name: a set, non-empty description replaces the system's only for the
    // control itself.
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR *description) override
    {
        if (isSelf(child) && !text.description.empty())
            return answer(text.description, description);
        return standard->get_accDescription(child, description);
    }

    // Everything else as the system has it.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override { return standard->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo **info) override
    {
        return standard->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR *names, UINT count, LCID locale, DISPID *ids) override
    {
        return standard->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS *params,
                                     VARIANT *result, EXCEPINFO *exception, UINT *argument) override
    {
        return standard->Invoke(id, iid, locale, flags, params, result, exception, argument);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override { return standard->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long *count) override { return standard->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch **out) override
    {
        return standard->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR *value) override
    {
        return standard->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override
    {
        return standard->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT *state) override
    {
        return standard->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR *help) override
    {
        return standard->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT child, long *topic) override
    {
        return standard->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR *shortcut) override
    {
        return standard->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *child) override { return standard->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *children) override
    {
        return standard->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR *action) override
    {
        return standard->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override { return standard->accSelect(flags, child); }
    HRESULT STDMETHODCALLTYPE accLocation(long *left, long *top, long *width, long *height, VARIANT child) override
    {
        return standard->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT *end) override
    {
        return standard->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT *child) override
    {
        return standard->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return standard->accDoDefaultAction(child); }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override { return standard->put_accName(child, name); }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return standard->put_accValue(child, value);
    }

private:
    // A child id given as VT_I4 and equal to CHILDID_SELF; a variant of any other type counts as a
    // child.
    static bool isSelf(const VARIANT &child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

    // Copies the text into a new BSTR, which by COM's rules the caller frees, and reports a null
    // allocation as E_OUTOFMEMORY. It is reached only through objects created after loaded() held,
    // so allocString is set.
    static HRESULT answer(const std::wstring &value, BSTR *out)
    {
        *out = AccessibilityLibrary::get().allocString(value.data(), static_cast<UINT>(value.size()));
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    IAccessible *standard;
    const AccessibleText &text;
    // Starts at one: that reference belongs to answerScreenReaders, which gives it up once
    // LresultFromObject has taken its own.
    LONG references = 1;
};

// The control's own procedure and its texts, kept on the control itself.
constexpr wchar_t ownKey[] = L"OrvelkinOwnProcedure";
// The key of the property that holds the pointer to the caller's AccessibleText; ownKey is the key
// the subclass uses for the control's own procedure.
constexpr wchar_t accessibleText[] = L"OrvelkinAccessibleText";

// WM_GETOBJECT with OBJID_CLIENT asks for the client's IAccessible. Other object ids, every other
// message, and any failure along the way go to the control's own procedure.
LRESULT CALLBACK answerScreenReaders(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC own = ownProcedure(control, ownKey, message);
    if (message == WM_NCDESTROY) {
        // The text's property goes with the window; the control's own procedure still receives
        // WM_NCDESTROY afterwards.
        RemovePropW(control, accessibleText);
        return CallWindowProcW(own, control, message, wParam, lParam);
    }
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT && AccessibilityLibrary::get().loaded()) {
        const AccessibilityLibrary &library = AccessibilityLibrary::get();
        IAccessible *standard = nullptr;
        // If creating the standard object fails, the message falls through to the control's own
        // procedure below.
        if (SUCCEEDED(library.createStandard(control, OBJID_CLIENT, IID_IAccessible,
                                             reinterpret_cast<void **>(&standard)))) {
            const auto *text = static_cast<const AccessibleText *>(GetPropW(control, accessibleText));
            // The new object starts with one reference and now owns the reference to `standard`.
            auto *annotated = new AnnotatedAccessible(standard, *text);
            // LresultFromObject takes its own reference for the screen reader. Releasing ours
            // right after leaves the screen reader's reference as the one that keeps the object
            // alive.
            const LRESULT result = library.resultFromObject(IID_IAccessible, wParam, annotated);
            annotated->Release();
            return result;
        }
    }
    return CallWindowProcW(own, control, message, wParam, lParam);
}

}  // namespace

// The property is set before subclassing, so a WM_GETOBJECT that arrives as soon as the procedure
// is in place already finds the text. The const_cast only fits the property's untyped pointer; the
// text is read, never written.
void exposeAccessibleText(HWND control, const AccessibleText &text)
{
    SetPropW(control, accessibleText, const_cast<AccessibleText *>(&text));
    subclass(control, ownKey, answerScreenReaders);
}
