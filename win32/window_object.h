#pragma once

#include <windows.h>

// The object behind a window of one of the program's own classes. It is
// handed to CreateWindowExW as the last argument, arrives with WM_NCCREATE,
// learns its handle (`handle`) there and stays with the window; null for
// the few messages that come before.
template <typename Window>
Window *windowObject(HWND hwnd, UINT message, LPARAM lParam, HWND Window::*handle)
{
    if (message == WM_NCCREATE) {
        auto *self = static_cast<Window *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        self->*handle = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    return reinterpret_cast<Window *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// The window procedure of such a class: its object's handle(message,
// wParam, lParam) answers, DefWindowProcW before the object is known. The
// class names this a friend and keeps its handle in `hwnd`.
template <typename Window>
LRESULT CALLBACK objectProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window *self = windowObject(hwnd, message, lParam, &Window::hwnd);
    return self ? self->handle(message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
}
