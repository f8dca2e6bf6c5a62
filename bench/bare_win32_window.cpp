// The floor for the Windows program's start-up: a plain Win32 window with the
// form's sixteen controls at their places and with their texts, but no
// picture, fonts, colours, accessibility or calculation.
#include "form/form1_table.h"

#include <windows.h>

#include <string>

namespace {

// Closing the window ends the program: WM_DESTROY posts the quit message that ends the loop in
// wWinMain, and every other message gets the default handling.
LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Widens each UTF-16 code unit to one wchar_t, which is 16 bits on Windows, so surrogate pairs
// pass through unchanged.
std::wstring wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = procedure;
    cls.hInstance = instance;
    cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    cls.lpszClassName = L"BareWindow";
    RegisterClassExW(&cls);
    // The form's size is the client area; AdjustWindowRectEx grows the rectangle by the caption
    // and borders so that the outer size passed to CreateWindowExW leaves exactly that area
    // inside.
    RECT frame{0, 0, form1.width, form1.height};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    HWND window = CreateWindowExW(0, cls.lpszClassName, wide(form1.title).c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                  instance, nullptr);
    for (const ControlSpec &c : form1.controls) {
        // Labels become STATIC controls, text boxes become EDIT controls, and any other kind
        // becomes a BUTTON.
        const wchar_t *kind = c.kind == ControlKind::Label ? L"STATIC" : c.kind == ControlKind::TextBox ? L"EDIT" : L"BUTTON";
        CreateWindowExW(0, kind, wide(c.text).c_str(), WS_CHILD | WS_VISIBLE | (c.enabled ? 0 : WS_DISABLED), c.left,
                        c.top, c.width, c.height, window, nullptr, instance, nullptr);
    }
    ShowWindow(window, showCommand);
    MSG msg;
    // GetMessageW returns -1 on error and 0 on WM_QUIT; the > 0 test ends the loop in both cases.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
