#pragma once

#include <windows.h>

// Subclassing a control by hand: the common controls library's helper for
// it would be loaded at every start only for this. The control's own
// procedure is kept as the property `ownKey` on the control itself.
inline void subclass(HWND control, const wchar_t *ownKey, WNDPROC procedure)
{
    SetPropW(control, ownKey,
             reinterpret_cast<HANDLE>(SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure))));
}

// The control's own procedure, for a subclassing procedure to pass
// `message` on to. With WM_NCDESTROY, the last message, it is also put back
// and its property removed.
inline WNDPROC ownProcedure(HWND control, const wchar_t *ownKey, UINT message)
{
    const auto own = reinterpret_cast<WNDPROC>(GetPropW(control, ownKey));
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
        RemovePropW(control, ownKey);
    }
    return own;
}
