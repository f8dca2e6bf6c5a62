#pragma once

#include <windows.h>

// The DPI a window is drawn at, and what depends on it. Windows 10 (1607 and
// later) answers per monitor; Windows 7 to 8.1 lack those functions, so they
// are looked up when the program runs, and there the window keeps the
// system's DPI.
UINT windowDpi(HWND window);

// The outer size of a window whose client area is `frame`, at `dpi`.
void adjustWindowRect(RECT &frame, DWORD style, DWORD exStyle, UINT dpi);

// The system's message font, sized for `dpi`.
LOGFONTW messageFont(UINT dpi);
