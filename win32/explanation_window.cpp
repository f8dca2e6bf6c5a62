#include "win32/explanation_window.h"

#include "win32/common_controls.h"

#include "win32/dpi.h"
#include "win32/library_function.h"
#include "win32/wide_text.h"
#include "win32/window_object.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>

namespace {

namespace words = explanation_words;

constexpr wchar_t windowClass[] = L"OrvelkinExplanation";
constexpr wchar_t chartClass[] = L"OrvelkinArmorChart";
// Windows 8's event for a live region; older systems ignore it.
constexpr DWORD liveRegionChanged = 0x8019;
// The window's client area at 96 DPI.
constexpr int width = 760, height = 660, margin = 12, captionWidth = 100, rowHeight = 22;

void setText(HWND control, std::string_view utf8) { SetWindowTextW(control, wide(utf8).c_str()); }

std::wstring rowText(const ExplanationRow &row)
{
    return row.formula.empty() ? wide(row.value) : wide(row.formula) + L" = " + wide(row.value);
}

}  // namespace

ExplanationWindow::~ExplanationWindow()
{
    if (hwnd)
        DestroyWindow(hwnd);
}

HWND ExplanationWindow::add(const wchar_t *cls, DWORD style, const std::wstring &text)
{
    HWND control = CreateWindowExW(0, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, hwnd, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    return control;
}

void ExplanationWindow::create(HWND owner)
{
    // The table is a list view: the common controls load now, not at start.
    loadCommonControls(ICC_LISTVIEW_CLASSES);

    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = procedure;
    cls.hInstance = instance;
    cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    cls.lpszClassName = windowClass;
    RegisterClassExW(&cls);
    WNDCLASSEXW chartCls = cls;
    chartCls.lpfnWndProc = chartProcedure;
    chartCls.lpszClassName = chartClass;
    RegisterClassExW(&chartCls);

    wchar_t title[256] = L"";
    GetWindowTextW(owner, title, 256);
    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    CreateWindowExW(WS_EX_CONTROLPARENT, windowClass, (wide(words::windowTitlePrefix) + title).c_str(), style,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance, this);
    if (!hwnd)
        return;

    constexpr DWORD label = SS_LEFT | SS_NOPREFIX;
    // A value Tab reaches and a screen reader names by the caption before it.
    constexpr DWORD value = WS_TABSTOP | ES_READONLY | ES_AUTOHSCROLL;
    heading = add(L"STATIC", label, wide(words::heading));
    explains = add(L"STATIC", label);
    failure = add(L"STATIC", label);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rowCaptions[i] = add(L"STATIC", label, wide(words::rowLabels[i]));
        rows[i] = add(L"EDIT", value);
    }
    readings = add(L"STATIC", label);
    rangeNote = add(L"STATIC", label);
    healthCaption = add(L"STATIC", label, wide(words::healthLabel));
    healthField = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                                  0, 0, 0, 0, hwnd, nullptr, instance, nullptr);
    healthNote = add(L"STATIC", label);
    hits = add(L"STATIC", label);
    effectiveCaption = add(L"STATIC", label, wide(words::effectiveHealth));
    effective = add(L"EDIT", value);
    tableCaption = add(L"STATIC", label, wide(words::tableCaption));
    table = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0, 0,
                            0, 0, hwnd, nullptr, instance, nullptr);
    SendMessageW(table, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (int c = 0; c < 3; ++c) {
        std::wstring name = wide(words::tableColumns[static_cast<std::size_t>(c)]);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_SUBITEM;
        column.pszText = name.data();
        column.iSubItem = c;
        SendMessageW(table, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
    }
    chart = add(chartClass, 0, wide(words::chartTitle));
    SetWindowLongPtrW(chart, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    chartNote = add(L"STATIC", label,
                    L"── " + wide(words::highest) + L"　- - " + wide(words::lowest) + L"。" + wide(words::chartNote));

    dpi = windowDpi(hwnd);
    layOut();
}

void ExplanationWindow::layOut()
{
    if (font)
        DeleteObject(font);
    if (bold)
        DeleteObject(bold);
    LOGFONTW face = messageFont(dpi);
    font = CreateFontIndirectW(&face);
    face.lfWeight = FW_BOLD;
    face.lfHeight = face.lfHeight * 5 / 4;
    bold = CreateFontIndirectW(&face);
    EnumChildWindows(hwnd, [](HWND child, LPARAM f) {
        SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(f), FALSE);
        return TRUE;
    }, reinterpret_cast<LPARAM>(font));
    SendMessageW(heading, WM_SETFONT, reinterpret_cast<WPARAM>(bold), FALSE);

    const auto place = [this](HWND control, int x, int y, int w, int h) {
        MoveWindow(control, scale(x), scale(y), scale(w), scale(h), FALSE);
    };
    const int full = width - 2 * margin, valueLeft = margin + captionWidth + 4, valueWidth = width - valueLeft - margin;
    place(heading, margin, 8, full, 26);
    place(explains, margin, 36, full, 36);
    place(failure, margin, 74, full, 36);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int y = 112 + static_cast<int>(i) * (rowHeight + 4);
        place(rowCaptions[i], margin, y + 3, captionWidth, rowHeight);
        place(rows[i], valueLeft, y, valueWidth, rowHeight);
    }
    place(readings, margin, 246, full, 48);
    place(rangeNote, margin, 296, full, 20);
    place(healthCaption, margin, 321, captionWidth, rowHeight);
    place(healthField, valueLeft, 318, 160, rowHeight + 2);
    place(healthNote, valueLeft + 170, 321, valueWidth - 170, rowHeight);
    place(hits, margin, 348, full, rowHeight);
    place(effectiveCaption, margin, 377, captionWidth, rowHeight);
    place(effective, valueLeft, 374, valueWidth, rowHeight);
    place(tableCaption, margin, 404, 356, 20);
    place(table, margin, 426, 356, 188);
    place(chart, 380, 404, width - 380 - margin, 210);
    place(chartNote, margin, 620, full, 36);
    const int columns[] = {96, 120, 136};
    for (int c = 0; c < 3; ++c)
        SendMessageW(table, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(c), scale(columns[c]));

    RECT frame{0, 0, scale(width), scale(height)};
    adjustWindowRect(frame, static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), WS_EX_CONTROLPARENT, dpi);
    SetWindowPos(hwnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void ExplanationWindow::open(HWND owner, const std::optional<ClickExplanation> &shown)
{
    if (!hwnd) {
        create(owner);
        if (!hwnd)
            return;
        showClick(shown);
    }
    ShowWindow(hwnd, SW_SHOWNORMAL);
    SetForegroundWindow(hwnd);
    SetFocus(rows[0] && IsWindowVisible(rows[0]) ? rows[0] : healthField);
}

void ExplanationWindow::showClick(const std::optional<ClickExplanation> &shown)
{
    if (!hwnd)
        return;
    click = shown;
    const bool explained = click && !click->failed;
    setText(explains, click ? click->explains : words::nothingYet);
    setText(failure, click ? click->failure : "");
    ShowWindow(failure, click && click->failed ? SW_SHOW : SW_HIDE);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SetWindowTextW(rows[i], explained ? rowText(click->rows[i]).c_str() : L"");
        ShowWindow(rowCaptions[i], explained ? SW_SHOW : SW_HIDE);
        ShowWindow(rows[i], explained ? SW_SHOW : SW_HIDE);
    }
    std::string notes;
    if (click) {
        for (const std::string &r : click->readings)
            notes.append(notes.empty() ? "" : "\r\n").append(r);
    }
    setText(readings, notes);
    setText(rangeNote, explained ? click->rangeNote : "");

    SendMessageW(table, LVM_DELETEALLITEMS, 0, 0);
    if (click) {
        for (std::size_t r = 0; r < click->table.size(); ++r) {
            const ArmorRowText &row = click->table[r];
            const std::string_view cells[] = {row.armor, row.reduction, row.damage};
            for (int c = 0; c < 3; ++c) {
                std::wstring cell = wide(cells[c]);
                LVITEMW item{};
                item.mask = LVIF_TEXT;
                item.iItem = static_cast<int>(r);
                item.iSubItem = c;
                item.pszText = cell.data();
                SendMessageW(table, c == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, r, reinterpret_cast<LPARAM>(&item));
            }
            if (row.current) {
                LVITEMW state{};
                state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
                SendMessageW(table, LVM_SETITEMSTATE, r, reinterpret_cast<LPARAM>(&state));
            }
        }
    }
    InvalidateRect(chart, nullptr, TRUE);
    showHealth();
}

std::u16string ExplanationWindow::health() const
{
    if (!hwnd || !IsWindowVisible(hwnd))
        return {};
    const std::wstring typed = windowText(healthField);
    return std::u16string(typed.begin(), typed.end());
}

void ExplanationWindow::showHealth()
{
    const std::wstring typed = windowText(healthField);
    const HealthText h = click ? explainHealth(*click, utf16View(typed)) : HealthText{};
    if (windowText(hits) != wide(h.hits)) {
        setText(hits, h.hits);
        // Spoken as it changes, as the page's live region is.
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hits, OBJID_CLIENT, CHILDID_SELF);
        NotifyWinEvent(liveRegionChanged, hits, OBJID_CLIENT, CHILDID_SELF);
    }
    setText(healthNote, h.note);
    SetWindowTextW(effective, h.effective.value.empty() ? L"" : rowText(h.effective).c_str());
    ShowWindow(effectiveCaption, h.effective.value.empty() ? SW_HIDE : SW_SHOW);
    ShowWindow(effective, h.effective.value.empty() ? SW_HIDE : SW_SHOW);
}

bool ExplanationWindow::dialogMessage(MSG &msg)
{
    return hwnd && (msg.hwnd == hwnd || IsChild(hwnd, msg.hwnd)) && IsDialogMessageW(hwnd, &msg);
}

ChartFrame ExplanationWindow::chartFrameIn(HDC dc, const RECT &area) const
{
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    const auto advance = [dc](std::string_view utf8) {
        const std::wstring text = wide(utf8);
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return static_cast<double>(size.cx);
    };
    std::string currentLabel;
    for (const ArmorRowText &row : click->table) {
        if (row.current)
            currentLabel = std::string(words::tableColumns[0]).append(" ").append(row.armor);
    }
    return chartFrame(click->chart, click->currentArmor, currentLabel,
                      {static_cast<double>(area.right), static_cast<double>(area.bottom),
                       static_cast<double>(metrics.tmHeight), dpi / 96.0, advance});
}

ChartFrame ExplanationWindow::chartFrameShown() const
{
    if (!chart || !click)
        return {};
    RECT area;
    GetClientRect(chart, &area);
    HDC dc = GetDC(chart);
    HGDIOBJ oldFont = SelectObject(dc, font);
    const ChartFrame f = chartFrameIn(dc, area);
    SelectObject(dc, oldFont);
    ReleaseDC(chart, dc);
    return f;
}

void ExplanationWindow::paintChart(HWND target)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(target, &ps);
    RECT area;
    GetClientRect(target, &area);
    FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
    if (!click || click->chart.empty()) {
        EndPaint(target, &ps);
        return;
    }
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const ChartFrame f = chartFrameIn(dc, area);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    const int line = metrics.tmHeight;
    const auto px = [](double v) { return static_cast<int>(std::lround(v)); };
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    const auto write = [&](const std::string &utf8, int left, int top, int right, UINT format) {
        const std::wstring text = wide(utf8);
        RECT box{left, top, right, top + line};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, format | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    };
    const auto pen = [&](double width, DWORD style) {
        const LOGBRUSH brush{BS_SOLID, ink, 0};
        const DWORD dashes[] = {static_cast<DWORD>(std::max(1L, std::lround(f.dash))),
                                static_cast<DWORD>(std::max(1L, std::lround(f.gap)))};
        return ExtCreatePen(PS_GEOMETRIC | style | PS_ENDCAP_FLAT, static_cast<DWORD>(std::max(1L, std::lround(width))),
                            &brush, style == PS_USERSTYLE ? 2 : 0, style == PS_USERSTYLE ? dashes : nullptr);
    };

    HPEN axis = pen(f.axisWidth, PS_SOLID);
    HGDIOBJ oldPen = SelectObject(dc, axis);
    MoveToEx(dc, px(f.left), px(f.top), nullptr);
    LineTo(dc, px(f.left), px(f.bottom));
    LineTo(dc, px(f.right), px(f.bottom));
    const int tick = px(3 * f.axisWidth), gap = px(6 * f.axisWidth);
    for (const ChartTick &t : f.yTicks) {
        MoveToEx(dc, px(f.left) - tick, px(t.at), nullptr);
        LineTo(dc, px(f.left), px(t.at));
        write(t.label, 0, px(t.at) - line / 2, px(f.left) - gap, DT_RIGHT);
    }
    for (const ChartTick &t : f.xTicks) {
        MoveToEx(dc, px(t.at), px(f.bottom), nullptr);
        LineTo(dc, px(t.at), px(f.bottom) + tick);
        write(t.label, px(t.at) - area.right, px(f.xLabelsTop), px(t.at) + area.right, DT_CENTER);
    }
    write(f.xTitle, px(f.left), px(f.xTitleTop), px(f.right), DT_CENTER);
    write(f.yTitle, 0, 0, area.right, DT_LEFT);

    for (const bool highest : {true, false}) {
        // A cosmetic dashed pen may come out solid; a geometric one keeps
        // its dashes at any width. Each run in one call, so that the dashes
        // run on across its many short pieces.
        HPEN stroke = pen(f.lineWidth, highest ? PS_SOLID : PS_USERSTYLE);
        SelectObject(dc, stroke);
        for (const auto &run : highest ? f.highest : f.lowest) {
            std::vector<POINT> points;
            for (const ChartPixel &p : run)
                points.push_back({px(p.x), px(p.y)});
            if (points.size() > 1)
                Polyline(dc, points.data(), static_cast<int>(points.size()));
        }
        SelectObject(dc, axis);
        DeleteObject(stroke);
    }
    HPEN dotted = CreatePen(PS_DOT, 1, ink);
    SelectObject(dc, dotted);
    MoveToEx(dc, px(f.marker), px(f.top), nullptr);
    LineTo(dc, px(f.marker), px(f.bottom));
    write(f.markerLabel, px(f.markerLabelLeft), 0, area.right, DT_LEFT);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldFont);
    DeleteObject(dotted);
    DeleteObject(axis);
    EndPaint(target, &ps);
}

LRESULT ExplanationWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL) {
            ShowWindow(hwnd, SW_HIDE);  // Escape
        } else if (reinterpret_cast<HWND>(lParam) == healthField && HIWORD(wParam) == EN_CHANGE) {
            showHealth();
        }
        return 0;
    case WM_CTLCOLORSTATIC:
        // Read-only fields and texts in the window's own colours.
        SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    case WM_CLOSE:
        ShowWindow(hwnd, SW_HIDE);
        return 0;
    case WM_DPICHANGED: {
        dpi = HIWORD(wParam);
        layOut();
        takeSuggestedRect(hwnd, lParam);
        return 0;
    }
    case WM_NCDESTROY:
        DeleteObject(font);
        DeleteObject(bold);
        font = bold = nullptr;
        hwnd = nullptr;
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK ExplanationWindow::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *self = windowObject(hwnd, message, lParam, &ExplanationWindow::hwnd);
    return self ? self->handle(message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK ExplanationWindow::chartProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *self = reinterpret_cast<ExplanationWindow *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_PAINT && self) {
        self->paintChart(hwnd);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
