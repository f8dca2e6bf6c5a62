// Opens the real window in this process, where its fonts can be read, and
// checks its layout at the desktop's DPI and text size: every place and size
// as the form's scaled by both, every label's text within its box, every
// field's line within its frame, and a six-digit result drawn whole.
//
// usage: layout_test [--message-font PIXELS] [--windows7]
//   --message-font sets the desktop's message font for this process (what
//     "make text bigger" changes), in pixels at the system DPI;
//   --windows7 hides the per-monitor DPI functions, as Windows 7 lacks them.
#include "form/click_record.h"
#include "form/explanation_text.h"
#include "form/fields.h"
#include "form/form1_table.h"
#include "form/result_fit.h"
#include "form/text_scale.h"
#include "win32/dpi.h"
#include "win32/explanation_window.h"
#include "win32/glyphs.h"
#include "win32/main_window.h"
#include "win32/wide_text.h"

#include <commctrl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every failed check adds one; wmain exits with 1 when any did.
int failures = 0;

// Records and prints the failure without stopping, so one run reports every failing check.
void check(bool ok, const std::string &what)
{
    if (!ok) {
        std::printf("FAIL: %s\n", what.c_str());
        ++failures;
    }
}

std::string utf8(const std::wstring &text)
{
    // The first call only sizes the UTF-8 text; the second fills the string. Empty text gives size
    // 0 and an empty string.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

// Prints left, top, width and height, not right and bottom.
std::string shown(const RECT &r)
{
    return "[" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right - r.left) +
           ", " + std::to_string(r.bottom - r.top) + "]";
}

// A control's text in its own font: how wide, and how tall a line is.
SIZE measure(HWND control, const std::wstring &text, HFONT font = nullptr)
{
    // Without a given font, the control's own font is used.
    if (!font)
        font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // The old font goes back into the DC before it is released.
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    // The width is the text's extent; the height is one line of the font (tmHeight), whatever the
    // text.
    return {extent.cx, metrics.tmHeight};
}

// Control IDs are 100 plus the control's index in form1.controls. A name not in the table gives
// null.
HWND child(HWND window, std::string_view name)
{
    for (std::size_t i = 0; i < form1.controls.size(); ++i) {
        if (form1.controls[i].name == name)
            return GetDlgItem(window, 100 + static_cast<int>(i));
    }
    return nullptr;
}

void checkLayout(HWND window, double scale)
{
    const auto scaled = [scale](int v) { return scaledCoordinate(v, scale); };
    RECT client;
    GetClientRect(window, &client);
    // The client area must equal the form's width and height at the combined DPI and text scale.
    check(client.right == scaled(form1.width) && client.bottom == scaled(form1.height),
          "client area " + shown(client) + " at " + std::to_string(scale));

    for (const ControlSpec &c : form1.controls) {
        const std::string name(c.name);
        HWND control = child(window, c.name);
        if (!control) {
            check(false, "no control " + name);
            continue;
        }
        RECT place;
        GetWindowRect(control, &place);
        // Two points map the screen rectangle into the main window's client coordinates.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT *>(&place), 2);
        // Edges are scaled, as in the Qt window.
        const RECT wanted{scaled(c.left), scaled(c.top), scaled(c.left + c.width), scaled(c.top + c.height)};
        check(EqualRect(&place, &wanted), name + " at " + shown(place) + ", expected " + shown(wanted));

        const std::wstring text = windowText(control);
        const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
        check(holdsEveryGlyph(font, text), name + "'s font lacks a glyph of " + utf8(text));
        const SIZE line = measure(control, text);
        RECT inside;
        GetClientRect(control, &inside);
        // A label must hold its line in both width and height; a text box is checked only for the
        // line's height.
        if (c.kind == ControlKind::Label) {
            check(line.cx <= inside.right && line.cy <= inside.bottom,
                  name + " " + utf8(text) + ": " + std::to_string(line.cx) + "x" + std::to_string(line.cy) +
                      " in " + shown(inside));
        } else if (c.kind == ControlKind::TextBox) {
            check(line.cy <= inside.bottom, name + ": a " + std::to_string(line.cy) + "-pixel line in " +
                                                std::to_string(inside.bottom));
        }
    }

    // A six-digit result fits its field whole, shrunk or not.
    HWND result = child(window, resultField);
    // Six digits before the point on both sides, joined by ideographic spaces as in the table's
    // results.
    const std::wstring line = L"471500.943\u3000-\u3000471500.943";
    RECT format;
    // The edit's formatting rectangle, where text is drawn, gives the width the line has to fit.
    SendMessageW(result, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    const auto font = reinterpret_cast<HFONT>(SendMessageW(result, WM_GETFONT, 0, 0));
    LOGFONTW own{};
    GetObjectW(font, sizeof own, &own);
    // Builds the field's own font at a given pixel height; a negative lfHeight asks for that
    // character height. Each candidate font is deleted after measuring.
    const auto widthAt = [&](int pixels) {
        LOGFONTW sized = own;
        sized.lfHeight = -pixels;
        HFONT candidate = CreateFontIndirectW(&sized);
        const double width = measure(result, line, candidate).cx;
        DeleteObject(candidate);
        return width;
    };
    // The search starts at the field's own size and goes no lower than the scaled floor size;
    // fit.cut reports a line that still does not fit.
    const ResultFit fit = fitResultLine(widthAt, format.right - format.left, std::abs(own.lfHeight),
                                        scaled(resultFloorSize));
    check(!fit.cut, "a six-digit result is cut at " + std::to_string(fit.size) + " pixels");
}

// Twenty rounds, each dispatching every message queued for this thread's windows, then sleeping 20
// ms: about 400 ms in all.
void pump()
{
    for (int i = 0; i < 20; ++i, Sleep(20)) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

// Every text of the explanation window shows whole: a label's wrapped lines
// within its box, a value's lines (as its edit wraps them) within its
// height, and every control inside the window.
void checkNothingCut(HWND window, const std::string &when)
{
    RECT client;
    GetClientRect(window, &client);
    // The state travels through the LPARAM, because the callback is a captureless lambda that
    // converts to a function pointer.
    struct Walk {
        HWND window;
        RECT client;
        std::string when;
        int seen = 0;
    } walk{window, client, when};
    EnumChildWindows(window, [](HWND control, LPARAM data) {
        Walk &w = *reinterpret_cast<Walk *>(data);
        // EnumChildWindows visits grandchildren too; only visible direct children are checked.
        if (!IsWindowVisible(control) || GetParent(control) != w.window)
            return TRUE;
        ++w.seen;
        wchar_t cls[32] = L"";
        GetClassNameW(control, cls, 32);
        const std::wstring text = windowText(control);
        const std::string name = utf8(cls) + " \"" + utf8(text.substr(0, 24)) + "\"";
        RECT place, inside;
        GetWindowRect(control, &place);
        MapWindowPoints(nullptr, w.window, reinterpret_cast<POINT *>(&place), 2);
        GetClientRect(control, &inside);
        // Below the window's height only where the window scrolls to it.
        SCROLLINFO scroll{sizeof scroll, SIF_ALL};
        // In a window that scrolls, places are measured in content coordinates. The allowed bottom
        // is the content height nMax + 1, and the scroll position is added back: at nPos 40, a
        // control at -10 in view sits at 30 in the content.
        const bool scrolls = GetScrollInfo(w.window, SB_VERT, &scroll) && scroll.nMax >= static_cast<int>(scroll.nPage);
        const LONG bottom = scrolls ? scroll.nMax + 1 : w.client.bottom;
        const LONG top = place.top + (scrolls ? scroll.nPos : 0), end = place.bottom + (scrolls ? scroll.nPos : 0);
        check(place.left >= 0 && top >= 0 && place.right <= w.client.right && end <= bottom,
              w.when + ": " + name + " at " + shown(place) + " outside the window " + shown(w.client));
        const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
        // One line's height in the control's font, used for edits below.
        const int line = measure(control, L"0", font).cy;
        if (std::wcscmp(cls, L"Static") == 0 && !text.empty()) {
            HDC dc = GetDC(control);
            HGDIOBJ old = SelectObject(dc, font);
            // With the width fixed at the control's, DT_CALCRECT gives the height the word-wrapped
            // text needs. DT_NOPREFIX keeps an ampersand from being read as a mnemonic.
            RECT needed{0, 0, inside.right, 0};
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
            SelectObject(dc, old);
            ReleaseDC(control, dc);
            check(needed.bottom <= inside.bottom && needed.right <= inside.right,
                  w.when + ": " + name + " needs " + shown(needed) + " in " + shown(inside));
        } else if (std::wcscmp(cls, L"SysListView32") == 0) {
            const auto count = static_cast<int>(SendMessageW(control, LVM_GETITEMCOUNT, 0, 0));
            const auto page = static_cast<int>(SendMessageW(control, LVM_GETCOUNTPERPAGE, 0, 0));
            const LONG style = GetWindowLongW(control, GWL_STYLE);
            // The list must show all its rows at once, with no scroll bar either way.
            check(page >= count && !(style & (WS_HSCROLL | WS_VSCROLL)),
                  w.when + ": the table shows " + std::to_string(page) + " of its " + std::to_string(count) +
                      " rows" + (style & WS_HSCROLL ? ", scrolls sideways" : ""));
        } else if (std::wcscmp(cls, L"Edit") == 0) {
            const bool multiline = GetWindowLongW(control, GWL_STYLE) & ES_MULTILINE;
            // A single-line edit counts as one line.
            const auto lines = multiline ? static_cast<int>(SendMessageW(control, EM_GETLINECOUNT, 0, 0)) : 1;
            check(lines * line <= inside.bottom, w.when + ": " + name + ", " + std::to_string(lines) + " lines of " +
                                                     std::to_string(line) + " in " + shown(inside));
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&walk));
    std::printf("%s: %d texts of \"%s\" in %ldx%ld\n", when.c_str(), walk.seen, utf8(windowText(window)).c_str(),
                client.right, client.bottom);
}

// With SCREENSHOTS set (a folder, as the Windows side sees it), the window
// as drawn goes there as a bitmap.
void saveWindow(HWND window, const std::string &name)
{
    // Without SCREENSHOTS set, nothing is saved.
    const char *folder = std::getenv("SCREENSHOTS");
    if (!folder)
        return;
    RECT r;
    GetWindowRect(window, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = GetDC(nullptr), dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // As the screen shows it: wine draws few controls through PrintWindow.
    BitBlt(dc, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    SelectObject(dc, old);
    // A negative height makes the rows top-down, matching the order GetDIBits fills them in. At 32
    // bits a row needs no padding, so the pixels take w × h × 4 bytes.
    BITMAPINFOHEADER info{sizeof info, w, -h, 1, 32, BI_RGB};
    std::vector<char> pixels(static_cast<std::size_t>(w) * h * 4);
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(h), pixels.data(), reinterpret_cast<BITMAPINFO *>(&info), DIB_RGB_COLORS);
    // The file's size and its pixels' offset both count the two headers.
    BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof info + pixels.size()), 0, 0,
                          sizeof(BITMAPFILEHEADER) + sizeof info};
    if (FILE *out = std::fopen((std::string(folder) + "/" + name).c_str(), "wb")) {
        std::fwrite(&file, sizeof file, 1, out);
        std::fwrite(&info, sizeof info, 1, out);
        std::fwrite(pixels.data(), 1, pixels.size(), out);
        std::fclose(out);
    }
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

// The explanation window for the rule book's third row with a health, and
// for a click with long numbers: nothing cut; and its chart's ticks, which
// the Qt window and the page draw too.
void checkExplanation(HWND owner)
{
    // The rule book's third row as field texts.
    const KeptTexts kept{u"10", u"2", u"6", u"0.06", u"5", u"1.00"};
    ExplanationWindow explanation;
    const ClickRecord click(viewOf(kept));
    explanation.open(owner, &click);
    pump();
    // After pumping, the explanation window is taken to be the foreground window.
    const HWND window = GetForegroundWindow();
    // Every editable edit gets 100, which gives the row a health.
    EnumChildWindows(window, [](HWND control, LPARAM) {
        wchar_t cls[32] = L"";
        GetClassNameW(control, cls, 32);
        if (std::wcscmp(cls, L"Edit") == 0 && !(GetWindowLongW(control, GWL_STYLE) & ES_READONLY))
            SetWindowTextW(control, L"100");
        return TRUE;
    }, 0);
    pump();
    checkNothingCut(window, "the rule book's third row");
    saveWindow(window, "explanation-windows.bmp");
    // Never beyond the screen's work area, however big the text.
    MONITORINFO monitor{sizeof monitor};
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    RECT frame;
    GetWindowRect(window, &frame);
    const RECT &area = monitor.rcWork;
    check(frame.left >= area.left && frame.top >= area.top && frame.right <= area.right && frame.bottom <= area.bottom,
          "the explanation window at " + shown(frame) + " beyond the work area " + shown(area));

    const ChartFrame chart = explanation.chartFrameShown();
    const auto labels = [](const std::vector<ChartTick> &ticks) {
        std::string joined;
        for (const ChartTick &t : ticks) {
            if (!joined.empty())
                joined += ' ';
            joined += t.label;
        }
        return joined;
    };
    // Tick labels are joined with spaces, so one comparison checks both the values and their
    // order.
    check(labels(chart.xTicks) == "0 20 40 60 80 100", "the chart's armor ticks " + labels(chart.xTicks));
    check(labels(chart.yTicks) == "0 5 10 15 20", "the chart's damage ticks " + labels(chart.yTicks));

    // The same window shows a second click, so its layout is checked again after the change.
    const KeptTexts long_{u"123456789.125", u"2", u"6", u"0.0625", u"-16.666666666666668", u"1.25"};
    const ClickRecord longClick(viewOf(long_));
    explanation.showClick(&longClick);
    pump();
    checkNothingCut(window, "long numbers");
}

}  // namespace

int wmain(int argc, wchar_t *argv[])
{
    int messagePixels = 0;
    bool windows7 = false;
    for (int i = 1; i < argc; ++i) {
        // The option needs a following value. _wtoi gives 0 for text that is not a number, and the
        // value is then ignored, since only a positive size is applied.
        if (std::wcscmp(argv[i], L"--message-font") == 0 && i + 1 < argc)
            messagePixels = _wtoi(argv[++i]);
        else if (std::wcscmp(argv[i], L"--windows7") == 0)
            windows7 = true;
    }
    if (windows7)
        perMonitorLibrary = [] { return HMODULE(); };

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    // The current metrics are read first, so only the message font's height changes when they are
    // set again.
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    if (messagePixels > 0) {
        // For this process only: the prefix's own settings stay.
        metrics.lfMessageFont.lfHeight = -messagePixels;
        SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // The message font's pixel height is turned into points: 12 pixels at 96 DPI is 9 points.
    const double textRatio = textScale(std::abs(metrics.lfMessageFont.lfHeight) * 72.0 / dpi);
    // Both scales multiply: at 144 DPI with a text ratio of 1, the form is drawn at 1.5.
    const double scale = dpi / 96.0 * textRatio;
    std::printf("%d DPI, a %ld-pixel message font: the form at %.3f\n", dpi, -metrics.lfMessageFont.lfHeight, scale);

    const std::wstring title = wide(form1.title);
    // The main window runs on its own thread, while this thread finds and inspects it.
    std::thread ui([] { runMainWindow(GetModuleHandleW(nullptr), SW_SHOWNORMAL); });
    HWND window = nullptr;
    // Polls up to 300 times, 100 ms apart, so about 30 seconds, until a window with the title is
    // visible.
    for (int i = 0; i < 300 && !(window && IsWindowVisible(window)); ++i, Sleep(100))
        window = FindWindowW(nullptr, title.c_str());
    if (!window) {
        std::printf("FAIL: the window never showed\n");
        std::exit(1);
    }
    checkLayout(window, scale);
    checkExplanation(window);
    // The close is posted to the window's thread, and join waits until that thread returns.
    PostMessageW(window, WM_CLOSE, 0, 0);
    ui.join();
    std::printf("%s\n", failures ? "FAILED" : "the window's layout holds");
    return failures ? 1 : 0;
}
