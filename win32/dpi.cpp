/*
 * Answers DPI questions through user32's per-monitor functions when all of them exist, and through
 * system-wide calls otherwise. PerMonitorFunctions::get looks them up once, on first use, in the
 * module perMonitorLibrary returns, so that hook must be set before the first DPI question.
 * windowDpi, adjustWindowRect and messageFont each take the per-monitor path or the fallback.
 */
#include "win32/dpi.h"

#include "win32/library_function.h"

// The default returns the user32 module already loaded in the process.
HMODULE (*perMonitorLibrary)() = [] { return GetModuleHandleW(L"user32.dll"); };

namespace {

struct PerMonitorFunctions {
    UINT(WINAPI *dpiForWindow)(HWND) = nullptr;
    BOOL(WINAPI *adjustWindowRect)(RECT *, DWORD, BOOL, DWORD, UINT) = nullptr;
    BOOL(WINAPI *systemParameters)(UINT, UINT, void *, UINT, UINT) = nullptr;

    static const PerMonitorFunctions &get()
    {
        static const PerMonitorFunctions functions = [] {
            PerMonitorFunctions f;
            HMODULE user = perMonitorLibrary();
            f.dpiForWindow = libraryFunction<decltype(f.dpiForWindow)>(user, "GetDpiForWindow");
            f.adjustWindowRect = libraryFunction<decltype(f.adjustWindowRect)>(user, "AdjustWindowRectExForDpi");
            f.systemParameters = libraryFunction<decltype(f.systemParameters)>(user, "SystemParametersInfoForDpi");
            // All three or none: sizes taken at one DPI and fonts at another
            // would not fit together.
            if (!f.dpiForWindow || !f.adjustWindowRect || !f.systemParameters)
                f = PerMonitorFunctions();
            return f;
        }();
        return functions;
    }
};

// The screen's vertical logical DPI: the single DPI used when per-monitor functions are absent.
UINT systemDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

}  // namespace

UINT windowDpi(HWND window)
{
    const PerMonitorFunctions &f = PerMonitorFunctions::get();
    return f.dpiForWindow ? f.dpiForWindow(window) : systemDpi();
}

void adjustWindowRect(RECT &frame, DWORD style, DWORD exStyle, UINT dpi)
{
    const PerMonitorFunctions &f = PerMonitorFunctions::get();
    // FALSE throughout: the window has no menu bar.
    if (f.adjustWindowRect)
        f.adjustWindowRect(&frame, style, FALSE, exStyle, dpi);
    else
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
}

LOGFONTW messageFont(UINT dpi)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    const PerMonitorFunctions &f = PerMonitorFunctions::get();
    // Without the per-monitor call, the font comes at the system DPI and is scaled by dpi over
    // that DPI. For example, a height of -12 at 96, asked for at 144, becomes MulDiv(-12, 144, 96)
    // = -18.
    if (f.systemParameters) {
        f.systemParameters(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    } else {
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi),
                                                static_cast<int>(systemDpi()));
    }
    return metrics.lfMessageFont;
}
