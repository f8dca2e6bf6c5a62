#pragma once

#include <windows.h>

// The DPI a window is drawn at, and what depends on it. Windows 10 (1607 and
// later) answers per monitor; Windows 7 to 8.1 lack those functions, so they
// are looked up when the program runs, and there the window keeps the
// system's DPI.
UINT windowDpi(HWND window);

// Where user32's per-monitor functions are looked for: user32 itself. A test
// points it at nothing, before the first window, to run the Windows 7 path
// on a newer system.
extern HMODULE (*perMonitorLibrary)();

// The outer size of a window whose client area is `frame`, at `dpi`.
void adjustWindowRect(RECT &frame, DWORD style, DWORD exStyle, UINT dpi);

// The system's message font, sized for `dpi`.
LOGFONTW messageFont(UINT dpi);

// Moves `window` to the place and size Windows suggests with WM_DPICHANGED
// (`lParam`), once the window has laid itself out for the new DPI.
inline void takeSuggestedRect(HWND window, LPARAM lParam)
{
    const RECT *suggested = reinterpret_cast<const RECT *>(lParam);
    SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
}
