/*
 * Builds a top-level window that explains one recorded click as a single scrolling column: texts,
 * a row per step, a health field the player types into, an armor table and a painted chart. create
 * makes the controls once, in Tab order. showClick fills them from explanationView, and showHealth
 * refreshes the health-dependent parts whenever the field changes. layOut places what is visible,
 * sizes the window to the content until the player resizes it, and sets the scroll range.
 * applyFonts rebuilds the fonts for the DPI and text size, and handle dispatches the window's
 * messages.
 */
#include "win32/explanation_window.h"

#include "win32/common_controls.h"

#include "form/text_scale.h"
#include "win32/dpi.h"
#include "win32/subclass.h"
#include "win32/wide_text.h"
#include "win32/window_object.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <cmath>

namespace {

namespace words = explanation_words;

constexpr wchar_t windowClass[] = L"OrvelkinExplanation";
constexpr wchar_t chartClass[] = L"OrvelkinArmorChart";
// The property key under which each read-only value's own procedure is kept for valueProcedure.
constexpr wchar_t valueOwnKey[] = L"OrvelkinValueProcedure";
// Windows 8's event for a live region; older systems ignore it.
constexpr DWORD liveRegionChanged = 0x8019;
// The window's width and the chart's height in design pixels (96 DPI, the
// default text size); everything else follows its text.
constexpr int designWidth = 760, chartHeight = 220, margin = 12, gap = 6;

// Converts the UTF-8 text to the wide text the control takes.
void setText(HWND control, std::string_view utf8) { SetWindowTextW(control, wide(utf8).c_str()); }

// A value wraps, and its whole text can be selected and read; Tab, Enter and
// Escape stay the window's, as in a one-line field.
LRESULT CALLBACK valueProcedure(HWND value, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC own = ownProcedure(value, valueOwnKey, message);
    const LRESULT result = CallWindowProcW(own, value, message, wParam, lParam);
    // Only DLGC_WANTALLKEYS is cleared from the edit's own answer, so IsDialogMessageW keeps Tab,
    // Enter and Escape for the window. Whatever else the multiline edit claims, such as the arrow
    // keys, it keeps.
    return message == WM_GETDLGCODE ? result & ~DLGC_WANTALLKEYS : result;
}

constexpr wchar_t tableOwnKey[] = L"OrvelkinTableProcedure";

// The table's header in the scheme's own face and text colours. Themed, it
// is a light bar whatever the scheme while its names take the scheme's text
// colour: white on white in a dark one.
LRESULT CALLBACK tableProcedure(HWND table, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC own = ownProcedure(table, tableOwnKey, message);
    auto *draw = reinterpret_cast<NMCUSTOMDRAW *>(lParam);
    // Only custom-draw notifications from the list view's own header, which it sends to the list
    // view as its parent, are handled here. Every other message and notification goes to the list
    // view's procedure.
    if (message == WM_NOTIFY && draw->hdr.code == NM_CUSTOMDRAW
        && draw->hdr.hwndFrom == reinterpret_cast<HWND>(SendMessageW(table, LVM_GETHEADER, 0, 0))) {
        // Asks for a notification per item, so that each column header can be drawn below.
        if (draw->dwDrawStage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW;
        // For each header item: fill with the face colour, draw a one-pixel shadow divider at the
        // right edge, read the item's text (at most 63 characters) and write it in the button-text
        // colour, inset by three edge widths.
        if (draw->dwDrawStage == CDDS_ITEMPREPAINT) {
            RECT box = draw->rc;
            FillRect(draw->hdc, &box, GetSysColorBrush(COLOR_BTNFACE));
            RECT divider{box.right - 1, box.top, box.right, box.bottom};
            FillRect(draw->hdc, &divider, GetSysColorBrush(COLOR_BTNSHADOW));
            wchar_t name[64] = L"";
            HDITEMW item{};
            item.mask = HDI_TEXT;
            item.pszText = name;
            item.cchTextMax = 64;
            SendMessageW(draw->hdr.hwndFrom, HDM_GETITEMW, draw->dwItemSpec, reinterpret_cast<LPARAM>(&item));
            SetBkMode(draw->hdc, TRANSPARENT);
            SetTextColor(draw->hdc, GetSysColor(COLOR_BTNTEXT));
            box.left += 3 * GetSystemMetrics(SM_CXEDGE);
            DrawTextW(draw->hdc, name, -1, &box, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
            // Skips the header's own drawing of this item.
            return CDRF_SKIPDEFAULT;
        }
    }
    return CallWindowProcW(own, table, message, wParam, lParam);
}

}  // namespace

ExplanationWindow::~ExplanationWindow()
{
    // WM_NCDESTROY in handle clears hwnd, so a window that is already gone is not destroyed a
    // second time.
    if (hwnd)
        DestroyWindow(hwnd);
}

HWND ExplanationWindow::add(const wchar_t *cls, DWORD style, const std::wstring &text, DWORD exStyle)
{
    // Every control is a visible child of zero size with no id, and layOut gives each its place.
    // The window tells its controls apart by handle.
    return CreateWindowExW(exStyle, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, hwnd, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// Values made after applyFonts, in matchRows, get the current font here, because applyFonts only
// reaches the children that exist when it runs.
HWND ExplanationWindow::addValue()
{
    HWND value = add(L"EDIT", WS_TABSTOP | ES_MULTILINE | ES_READONLY);
    subclass(value, valueOwnKey, valueProcedure);
    SendMessageW(value, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return value;
}

void ExplanationWindow::create(HWND owner)
{
    // The table is a list view: the common controls load now, not at start.
    loadCommonControls(ICC_LISTVIEW_CLASSES);

    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = objectProcedure<ExplanationWindow>;
    cls.hInstance = instance;
    cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    cls.lpszClassName = windowClass;
    // The return value is not checked, so on a later create, after the window was destroyed, the
    // class registered the first time is used.
    RegisterClassExW(&cls);
    // The chart's class copies every setting except its procedure and its name.
    WNDCLASSEXW chartCls = cls;
    chartCls.lpfnWndProc = chartProcedure;
    chartCls.lpszClassName = chartClass;
    RegisterClassExW(&chartCls);

    // The owner's title, up to 255 characters, follows the prefix in this window's title.
    wchar_t title[256] = L"";
    GetWindowTextW(owner, title, 256);
    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME |
                            WS_VSCROLL;
    // `this` goes as the creation parameter. hwnd is tested right after the call without being
    // assigned from its result, so it is filled in while the window is being created.
    CreateWindowExW(WS_EX_CONTROLPARENT, windowClass, (wide(words::windowTitlePrefix) + title).c_str(), style,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance, this);
    if (!hwnd)
        return;

    // Made in the order Tab and a screen reader go through them; the
    // steps' rows are made as the view has them, in their place.
    view = explanationView(nullptr, {});
    constexpr DWORD label = SS_LEFT | SS_NOPREFIX;
    heading = add(L"STATIC", label, wide(view.heading));
    // The texts a player reads are read-only fields, as the rows' values
    // are: Tab reaches each, and a screen reader reads it whole.
    explains = addValue();
    failure = addValue();
    readings = addValue();
    rangeNote = addValue();
    healthCaption = add(L"STATIC", label, wide(view.healthLabel));
    // The one field the player edits; its EN_CHANGE drives showHealth in handle.
    healthField = add(L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, {}, WS_EX_CLIENTEDGE);
    healthNote = addValue();
    hits = add(L"STATIC", label);
    effectiveCaption = add(L"STATIC", label);
    // Made like the other values but before any font exists; applyFonts gives it the font later.
    effective = add(L"EDIT", WS_TABSTOP | ES_MULTILINE | ES_READONLY);
    subclass(effective, valueOwnKey, valueProcedure);
    tableCaption = add(L"STATIC", label, wide(view.tableCaption));
    table = add(WC_LISTVIEWW, WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, {}, WS_EX_CLIENTEDGE);
    subclass(table, tableOwnKey, tableProcedure);
    // Named by its caption, as a screen reader reads it.
    tableName.name = wide(view.tableCaption);
    // tableName is a member, so it lasts as long as the window's table, as exposeAccessibleText
    // requires.
    exposeAccessibleText(table, tableName);
    SendMessageW(table, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    // One column for each name in the view, inserted at its own index.
    for (int c = 0; c < static_cast<int>(view.tableColumns.size()); ++c) {
        std::wstring name = wide(view.tableColumns[static_cast<std::size_t>(c)]);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_SUBITEM;
        column.pszText = name.data();
        column.iSubItem = c;
        SendMessageW(table, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
    }
    chart = add(chartClass, 0, wide(view.chartTitle));
    // The chart's procedure finds this object through GWLP_USERDATA. Until this is set, the chart
    // paints as DefWindowProcW does.
    SetWindowLongPtrW(chart, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    chartNote = add(L"STATIC", label, wide(view.chartNote));

    // The DPI must be known before the fonts are made; applyFonts then lays out the window.
    dpi = windowDpi(hwnd);
    applyFonts();
}

void ExplanationWindow::applyFonts()
{
    // Old fonts are deleted before new ones replace them; the controls get the new fonts further
    // down.
    if (font)
        DeleteObject(font);
    if (bold)
        DeleteObject(bold);
    LOGFONTW face = messageFont(dpi);
    // The window grows with the desktop's text as the calculator does.
    scale = dpi / 96.0 * textScale(std::abs(face.lfHeight) * 72.0 / dpi);
    font = CreateFontIndirectW(&face);
    face.lfWeight = FW_BOLD;
    // The heading's bold face is a quarter larger, with integer division: -16 becomes -20.
    face.lfHeight = face.lfHeight * 5 / 4;
    bold = CreateFontIndirectW(&face);
    // Every child gets the normal font, and then the heading alone switches to bold. FALSE means
    // no redraw here, because layOut invalidates the whole window.
    EnumChildWindows(hwnd, [](HWND child, LPARAM f) {
        SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(f), FALSE);
        return TRUE;
    }, reinterpret_cast<LPARAM>(font));
    SendMessageW(heading, WM_SETFONT, reinterpret_cast<WPARAM>(bold), FALSE);
    layOut();
}

// The steps' rows, as many as the view has, after `failure` in Tab order.
void ExplanationWindow::matchRows()
{
    // Controls are recreated only when the number of steps changes; otherwise showClick just
    // rewrites their texts.
    if (rows.size() == view.steps.size())
        return;
    for (HWND control : rowCaptions)
        DestroyWindow(control);
    for (HWND control : rows)
        DestroyWindow(control);
    rowCaptions.clear();
    rows.clear();
    // Each caption goes straight after the previous value in z-order, which is also the Tab order,
    // so the rows sit between `failure` and `readings`.
    HWND after = failure;
    for (std::size_t i = 0; i < view.steps.size(); ++i) {
        HWND caption = add(L"STATIC", SS_LEFT | SS_NOPREFIX);
        SendMessageW(caption, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        HWND value = addValue();
        SetWindowPos(caption, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SetWindowPos(value, caption, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        after = value;
        rowCaptions.push_back(caption);
        rows.push_back(value);
    }
}

// The height DT_CALCRECT gives for the text wrapped at `width` in the control's own font. Empty
// text gives 0.
int ExplanationWindow::textHeight(HWND control, int width) const
{
    const std::wstring text = windowText(control);
    if (text.empty())
        return 0;
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT box{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return box.bottom;
}

// One line of the window's normal font, internal leading included. It is the unit for captions,
// fields and scroll steps.
int ExplanationWindow::lineHeight() const
{
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return metrics.tmHeight;
}

// The width of the text on one line in the control's font; layOut uses it to size the caption
// column.
int ExplanationWindow::textWidth(HWND control) const
{
    const std::wstring text = windowText(control);
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size.cx;
}

// Top to bottom in one column, each text as tall as it wraps to at the
// window's width (as designed, or as the player sized it); what is hidden
// takes no room. The column scrolls where the window is shorter.
void ExplanationWindow::layOut()
{
    RECT client;
    GetClientRect(hwnd, &client);
    // Until the player resizes the window, the column has the design width. Afterwards it follows
    // the client width, but is never narrower than px(320).
    const int width = sizedByPlayer ? std::max<int>(client.right, px(320)) : px(designWidth);
    const int left = px(margin), full = width - 2 * left, spacing = px(gap);
    const int line = lineHeight();
    int y = px(8);
    // Its own flag, not IsWindowVisible: the window may be hidden yet.
    const auto shown = [](HWND control) { return (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0; };
    // Positions are content coordinates, and subtracting scrollTop puts them where the scrolled
    // column shows them. The moves do not repaint; layOut invalidates everything at the end.
    const auto place = [&](HWND control, int x, int top, int w, int h) {
        MoveWindow(control, x, top - scrollTop, w, h, FALSE);
    };
    // A value's height is the lines its edit wraps its text to.
    const auto wrapped = [&](HWND value, int x, int w) {
        place(value, x, y, w, line);
        const auto lines = static_cast<int>(SendMessageW(value, EM_GETLINECOUNT, 0, 0));
        place(value, x, y, w, std::max(lines, 1) * line);
        return std::max(lines, 1) * line;
    };
    // Hidden controls take no room. Edits are measured by their own wrapping, and static texts by
    // DrawTextW.
    const auto paragraph = [&](HWND control) {
        if (!shown(control))
            return;
        wchar_t cls[8] = L"";
        GetClassNameW(control, cls, 8);
        const int h = std::wcscmp(cls, L"Edit") == 0 ? wrapped(control, left, full) : textHeight(control, full);
        place(control, left, y, full, h);
        y += h + spacing;
    };

    // The caption column is as wide as the widest caption, so every value starts at the same
    // valueLeft.
    int captions = 0;
    for (HWND caption : rowCaptions)
        captions = std::max(captions, textWidth(caption));
    for (HWND caption : {healthCaption, effectiveCaption})
        captions = std::max(captions, textWidth(caption));
    const int valueLeft = left + captions + px(8), valueWidth = width - valueLeft - left;

    // The heading is always placed, even when it is empty, in which case its height is 0.
    place(heading, left, y, full, textHeight(heading, full));
    y += textHeight(heading, full) + spacing;
    paragraph(explains);
    paragraph(failure);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!shown(rows[i]))
            continue;
        place(rowCaptions[i], left, y, captions, line);
        y += wrapped(rows[i], valueLeft, valueWidth) + spacing;
    }
    paragraph(readings);
    paragraph(rangeNote);
    // The caption sits a little lower so that its text lines up with the text inside the taller,
    // bordered field.
    place(healthCaption, left, y + px(3), captions, line);
    place(healthField, valueLeft, y, std::min(px(160), valueWidth), line + px(8));
    y += line + px(8) + spacing;
    paragraph(healthNote);
    paragraph(hits);
    if (shown(effective)) {
        place(effectiveCaption, left, y, captions, line);
        y += wrapped(effective, valueLeft, valueWidth) + spacing;
    }
    if (shown(table)) {
        paragraph(tableCaption);
        // Each column as wide as its widest cell or its header; as tall as
        // the header and every row.
        int tableWidth = 0;
        // Each column is first auto-sized to its cells and then widened to fit its header text
        // plus padding, whichever is larger.
        for (int c = 0; c < static_cast<int>(view.tableColumns.size()); ++c) {
            SendMessageW(table, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(c), LVSCW_AUTOSIZE);
            const std::wstring header = wide(view.tableColumns[static_cast<std::size_t>(c)]);
            const int wanted = std::max(
                static_cast<int>(SendMessageW(table, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0)),
                static_cast<int>(SendMessageW(table, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(header.c_str()))) +
                    px(16));
            SendMessageW(table, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(c), wanted);
            tableWidth += wanted;
        }
        RECT headerBox{}, row{LVIR_BOUNDS};
        GetWindowRect(reinterpret_cast<HWND>(SendMessageW(table, LVM_GETHEADER, 0, 0)), &headerBox);
        SendMessageW(table, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
        // The client edge, and a little room: a list view exactly as large
        // as its rows may still show scroll bars.
        const int frame = 2 * GetSystemMetrics(SM_CXEDGE) + px(4);
        // Header, plus one row height per table row, plus the frame. For example, a 24-pixel
        // header, five 18-pixel rows and an 8-pixel frame make 122.
        const int tableHeight = (headerBox.bottom - headerBox.top) +
                                static_cast<int>(view.table.size()) * (row.bottom - row.top) + frame;
        // Rows put in while it had less room left it scrolled, with scroll
        // bars that each keep the other: first more room than it needs.
        place(table, left, y, full, 2 * tableHeight);
        // With the extra room, the first row is scrolled back into view.
        SendMessageW(table, LVM_ENSUREVISIBLE, 0, FALSE);
        // Then the real size: no wider than its columns plus the frame, and never wider than the
        // column.
        place(table, left, y, std::min(tableWidth + frame, full), tableHeight);
        y += tableHeight + spacing;
    }
    if (shown(chart)) {
        place(chart, left, y, full, px(chartHeight));
        y += px(chartHeight) + spacing;
        paragraph(chartNote);
    }

    // y has run one spacing past the last control; that spacing is taken back and the bottom
    // margin added.
    contentHeight = y + px(margin) - spacing;
    if (!sizedByPlayer)
        fitToContent();
    updateScrollBar();
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Sizes the window to the design width and the content height, within the monitor's work area, and
// moves it only as far as needed to keep it there. `sizing` is raised around SetWindowPos so that
// the resulting WM_SIZE is not taken for the player's resize.
void ExplanationWindow::fitToContent()
{
    MONITORINFO monitor{sizeof monitor};
    GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT &area = monitor.rcWork;
    const auto style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    RECT frame{0, 0, px(designWidth), contentHeight};
    adjustWindowRect(frame, style, WS_EX_CONTROLPARENT, dpi);
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    if (height > area.bottom - area.top) {
        // Taller than the screen: as tall as it is, with room for the
        // scroll bar beside the column.
        height = area.bottom - area.top;
        width += GetSystemMetrics(SM_CXVSCROLL);
    }
    width = std::min<int>(width, area.right - area.left);
    RECT now;
    GetWindowRect(hwnd, &now);
    // Clamped so the window lies inside the work area. For example, a window 800 wide with its
    // left at 1300, on a work area of 0 to 1920, moves to 1120.
    const int x = std::max<int>(area.left, std::min<int>(now.left, area.right - width));
    const int y = std::max<int>(area.top, std::min<int>(now.top, area.bottom - height));
    sizing = true;
    SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    sizing = false;
}

// The range runs from 0 to contentHeight-1 with one client height as the page, so the bar goes
// away once everything fits. A scrollTop left out of range by a shrunken layout is pulled back
// first.
void ExplanationWindow::updateScrollBar()
{
    RECT client;
    GetClientRect(hwnd, &client);
    const int most = std::max(0, contentHeight - static_cast<int>(client.bottom));
    if (scrollTop > most)
        scrollTo(most);
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS};
    info.nMax = contentHeight - 1;
    info.nPage = static_cast<UINT>(client.bottom);
    info.nPos = scrollTop;
    // Showing or hiding the bar resizes the client area: not the player's doing.
    const bool wasSizing = sizing;
    sizing = true;
    SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
    sizing = wasSizing;
}

void ExplanationWindow::scrollTo(int top)
{
    RECT client;
    GetClientRect(hwnd, &client);
    // Clamped to 0 through contentHeight minus the client height; a position already reached does
    // nothing.
    top = std::clamp(top, 0, std::max(0, contentHeight - static_cast<int>(client.bottom)));
    if (top == scrollTop)
        return;
    // Children move by the difference instead of being laid out again. For example, going from 0
    // to 40 moves them up 40 pixels.
    ScrollWindowEx(hwnd, 0, scrollTop - top, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    scrollTop = top;
    SetScrollPos(hwnd, SB_VERT, top, TRUE);
}

// A control that takes the focus (by Tab) is scrolled into the window.
void ExplanationWindow::scrollIntoView(HWND control)
{
    // A control above the top scrolls it down into view by that much. One below the bottom scrolls
    // by its overshoot, but never so far that the control's top leaves the window.
    RECT client, place;
    GetClientRect(hwnd, &client);
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT *>(&place), 2);
    if (place.top < 0)
        scrollTo(scrollTop + place.top);
    else if (place.bottom > client.bottom)
        scrollTo(scrollTop + std::min<int>(place.bottom - client.bottom, place.top));
}

// Right of the calculator where the screen has room, else left of it,
// else under it: never over it.
void ExplanationWindow::placeBeside(HWND owner)
{
    RECT mine, theirs;
    GetWindowRect(hwnd, &mine);
    GetWindowRect(owner, &theirs);
    MONITORINFO monitor{sizeof monitor};
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT &area = monitor.rcWork;
    const LONG width = mine.right - mine.left, height = mine.bottom - mine.top;
    // First choice: to the right of the owner, with the top kept inside the work area.
    LONG x = theirs.right, y = std::max(area.top, std::min(theirs.top, area.bottom - height));
    if (x + width > area.right) {
        x = theirs.left - width;
        if (x < area.left) {
            x = std::max(area.left, std::min(theirs.left, area.right - width));
            // Last choice: under the owner, but raised toward the work area's bottom edge when
            // there is no room, which can bring it over the owner.
            y = std::min(theirs.bottom, std::max(area.top, area.bottom - height));
        }
    }
    SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ExplanationWindow::open(HWND owner, const ClickRecord *shown)
{
    // The first open creates, fills and places the window. Later opens only show it again, keeping
    // its place and content.
    if (!hwnd) {
        create(owner);
        if (!hwnd)
            return;
        showClick(shown);
        placeBeside(owner);
    }
    ShowWindow(hwnd, SW_SHOWNORMAL);
    SetForegroundWindow(hwnd);
    // After a failed click the player lands on what went wrong.
    if (IsWindowVisible(failure))
        SetFocus(failure);
    else
        SetFocus(!rows.empty() && IsWindowVisible(rows.front()) ? rows.front() : healthField);
}

void ExplanationWindow::showClick(const ClickRecord *shown)
{
    if (!hwnd)
        return;
    // The explanation is held in `click` as its own copy, so the chart and health can be worked
    // out again without the record. A null record clears it to the empty view.
    click = shown ? std::optional(shown->explanation()) : std::nullopt;
    // The health the player typed carries over into the new view.
    view = explanationView(click ? &*click : nullptr, utf16View(windowText(healthField)));
    matchRows();
    setText(explains, view.explains);
    setText(failure, view.failure);
    ShowWindow(failure, view.failure.empty() ? SW_HIDE : SW_SHOW);
    // After matchRows, rows and view.steps have the same count.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        setText(rowCaptions[i], view.steps[i].caption);
        setText(rows[i], view.steps[i].text);
    }
    std::string notes;
    for (const std::string &r : view.readings)
        notes.append(notes.empty() ? "" : "\r\n").append(r);
    setText(readings, notes);
    ShowWindow(readings, notes.empty() ? SW_HIDE : SW_SHOW);
    setText(rangeNote, view.rangeNote);
    ShowWindow(rangeNote, view.rangeNote.empty() ? SW_HIDE : SW_SHOW);

    // The table is refilled: the first cell inserts the row and the others set its subitems.
    SendMessageW(table, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t r = 0; r < view.table.size(); ++r) {
        const ArmorRowText &row = view.table[r];
        const auto cells = armorCells(row);
        for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
            std::wstring cell = wide(cells[static_cast<std::size_t>(c)]);
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = static_cast<int>(r);
            item.iSubItem = c;
            item.pszText = cell.data();
            SendMessageW(table, c == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, r, reinterpret_cast<LPARAM>(&item));
        }
        // The current armor's row is selected and focused.
        if (row.current) {
            LVITEMW state{};
            state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
            SendMessageW(table, LVM_SETITEMSTATE, r, reinterpret_cast<LPARAM>(&state));
        }
    }
    for (HWND control : {tableCaption, table})
        ShowWindow(control, view.table.empty() ? SW_HIDE : SW_SHOW);
    SetWindowTextW(chartNote, wide(view.chartNote).c_str());
    for (HWND control : {chart, chartNote})
        ShowWindow(control, view.chart ? SW_SHOW : SW_HIDE);
    // The chart is repainted with the new click, even when the layout leaves its size unchanged.
    InvalidateRect(chart, nullptr, TRUE);
    showHealth();
}

std::u16string ExplanationWindow::health() const
{
    // Empty while the window is closed or hidden, so the typed health counts only while the player
    // sees it. Each wide character is copied as one UTF-16 unit.
    if (!hwnd || !IsWindowVisible(hwnd))
        return {};
    const std::wstring typed = windowText(healthField);
    return std::u16string(typed.begin(), typed.end());
}

void ExplanationWindow::showHealth()
{
    showHealthOf(view, click ? &*click : nullptr, utf16View(windowText(healthField)));
    // Compared first, so a screen reader is told about hits only when its words change, not at
    // every keystroke.
    if (windowText(hits) != wide(view.hits)) {
        setText(hits, view.hits);
        // Spoken as it changes, as the page's live region is.
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hits, OBJID_CLIENT, CHILDID_SELF);
        NotifyWinEvent(liveRegionChanged, hits, OBJID_CLIENT, CHILDID_SELF);
    }
    ShowWindow(hits, view.hits.empty() ? SW_HIDE : SW_SHOW);
    setText(healthNote, view.healthNote);
    ShowWindow(healthNote, view.healthNote.empty() ? SW_HIDE : SW_SHOW);
    setText(effectiveCaption, view.effective ? view.effective->caption : "");
    // With no effective line, both texts are emptied and both controls hidden.
    setText(effective, view.effective ? view.effective->text : "");
    for (HWND control : {effectiveCaption, effective})
        ShowWindow(control, view.effective ? SW_SHOW : SW_HIDE);
    // Shown and hidden parts change the column, so it is laid out again.
    layOut();
}

bool ExplanationWindow::dialogMessage(MSG &msg)
{
    // True only when the message belongs to this window or one of its controls and
    // IsDialogMessageW handled it. The message loop then must not dispatch it.
    return hwnd && (msg.hwnd == hwnd || IsChild(hwnd, msg.hwnd)) && IsDialogMessageW(hwnd, &msg);
}

// Needs `click` to hold a value and the font already selected into `dc`, because the line height
// and text advances are measured from it.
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
    return chartFrame(click->chart, click->currentArmor, view.currentArmorLabel,
                      {static_cast<double>(area.right), static_cast<double>(area.bottom),
                       static_cast<double>(metrics.tmHeight), dpi / 96.0, advance});
}

ChartFrame ExplanationWindow::chartFrameShown() const
{
    // The same frame paintChart would draw, measured with the window's normal font; it is empty
    // when there is no chart or no click.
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
    // With no click or no chart points, only the background is drawn.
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
    // Rounds to the nearest pixel.
    const auto px = [](double v) { return static_cast<int>(std::lround(v)); };
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    // Each label is one line tall from `top`; DT_NOCLIP lets its text run past a narrow box.
    const auto write = [&](const std::string &utf8, int left, int top, int right, UINT format) {
        const std::wstring text = wide(utf8);
        RECT box{left, top, right, top + line};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, format | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    };
    // Geometric pens with flat ends, at least 1 pixel wide. Dashed pens use the frame's dash and
    // gap lengths, each at least 1.
    const auto pen = [&](double width, DWORD style) {
        const LOGBRUSH brush{BS_SOLID, ink, 0};
        const DWORD dashes[] = {static_cast<DWORD>(std::max(1L, std::lround(f.dash))),
                                static_cast<DWORD>(std::max(1L, std::lround(f.gap)))};
        return ExtCreatePen(PS_GEOMETRIC | style | PS_ENDCAP_FLAT, static_cast<DWORD>(std::max(1L, std::lround(width))),
                            &brush, style == PS_USERSTYLE ? 2 : 0, style == PS_USERSTYLE ? dashes : nullptr);
    };

    // The axes form an L: left side and bottom.
    HPEN axis = pen(f.axisWidth, PS_SOLID);
    HGDIOBJ oldPen = SelectObject(dc, axis);
    MoveToEx(dc, px(f.left), px(f.top), nullptr);
    LineTo(dc, px(f.left), px(f.bottom));
    LineTo(dc, px(f.right), px(f.bottom));
    if (f.zero) {
        MoveToEx(dc, px(f.left), px(*f.zero), nullptr);
        LineTo(dc, px(f.right), px(*f.zero));
    }
    // Tick and label gap scale with the axis width. For example, an axisWidth of 1.5 gives
    // lround(4.5) = 5 and 9.
    const int tick = px(3 * f.axisWidth), gap = px(6 * f.axisWidth);
    for (const ChartTick &t : f.yTicks) {
        MoveToEx(dc, px(f.left) - tick, px(t.at), nullptr);
        LineTo(dc, px(f.left), px(t.at));
        // Each y label is right-aligned so that it ends a gap left of the axis, and is centred
        // vertically on its tick.
        write(t.label, 0, px(t.at) - line / 2, px(f.left) - gap, DT_RIGHT);
    }
    for (const ChartTick &t : f.xTicks) {
        MoveToEx(dc, px(t.at), px(f.bottom), nullptr);
        LineTo(dc, px(t.at), px(f.bottom) + tick);
        // Each x label is centred on its tick in a box reaching a whole client width to each side,
        // so DT_CENTER has room.
        write(t.label, px(t.at) - area.right, px(f.xLabelsTop), px(t.at) + area.right, DT_CENTER);
    }
    write(f.xTitle, px(f.left), px(f.xTitleTop), px(f.right), DT_CENTER);
    write(f.yTitle, 0, 0, area.right, DT_LEFT);

    // The highest line is drawn solid and the lowest dashed.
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
            // A run of a single point draws nothing.
            if (points.size() > 1)
                Polyline(dc, points.data(), static_cast<int>(points.size()));
        }
        // The axis pen is put back before the stroke is deleted, since GDI will not delete a pen
        // that is still selected.
        SelectObject(dc, axis);
        DeleteObject(stroke);
    }
    // A one-pixel dotted pen for the current-armor marker.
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
        // Escape arrives as IDCANCEL through IsDialogMessageW. The window is hidden, not
        // destroyed, so the next open finds its content.
        if (LOWORD(wParam) == IDCANCEL) {
            ShowWindow(hwnd, SW_HIDE);  // Escape
        } else if (reinterpret_cast<HWND>(lParam) == healthField && HIWORD(wParam) == EN_CHANGE) {
            showHealth();
        } else if (HIWORD(wParam) == EN_SETFOCUS) {
            scrollIntoView(reinterpret_cast<HWND>(lParam));
        }
        return 0;
    case WM_NOTIFY:
        if (reinterpret_cast<const NMHDR *>(lParam)->code == NM_SETFOCUS)
            scrollIntoView(reinterpret_cast<const NMHDR *>(lParam)->hwndFrom);
        return 0;
    case WM_ENTERSIZEMOVE:
    case WM_EXITSIZEMOVE:
        // True only between entering and leaving a move or resize loop, so WM_SIZE can tell a drag
        // by the player.
        dragged = message == WM_ENTERSIZEMOVE;
        return 0;
    case WM_SIZE:
        // Resized or maximised by the player: the column follows the width
        // from then on. Otherwise only the scroll bar follows the height.
        if (sizing || wParam == SIZE_MINIMIZED)
            return 0;
        // Once set, sizedByPlayer stays set for the rest of the window's life.
        if (dragged || wParam == SIZE_MAXIMIZED)
            sizedByPlayer = true;
        if (sizedByPlayer)
            layOut();
        else
            updateScrollBar();
        return 0;
    case WM_VSCROLL: {
        SCROLLINFO info{sizeof info, SIF_ALL};
        GetScrollInfo(hwnd, SB_VERT, &info);
        const int line = lineHeight(), page = static_cast<int>(info.nPage);
        switch (LOWORD(wParam)) {
        case SB_LINEUP: scrollTo(scrollTop - line); break;
        case SB_LINEDOWN: scrollTo(scrollTop + line); break;
        case SB_PAGEUP: scrollTo(scrollTop - page); break;
        case SB_PAGEDOWN: scrollTo(scrollTop + page); break;
        case SB_TOP: scrollTo(0); break;
        // scrollTo clamps contentHeight to the last reachable position.
        case SB_BOTTOM: scrollTo(contentHeight); break;
        // The view follows the thumb while it is dragged; the release message falls to default,
        // where that place is already reached.
        case SB_THUMBTRACK: scrollTo(info.nTrackPos); break;
        default: break;
        }
        return 0;
    }
    case WM_MOUSEWHEEL:
        // Three lines per wheel notch: a delta of 120 scrolls up three lines, and a negative delta
        // scrolls down.
        scrollTo(scrollTop - GET_WHEEL_DELTA_WPARAM(wParam) * 3 * lineHeight() / WHEEL_DELTA);
        return 0;
    case WM_CTLCOLORSTATIC:
        // Read-only fields and texts in the window's own colours.
        SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
        // The system's own brush, which is not deleted.
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    case WM_CLOSE:
        // Closing only hides the window, as Escape does.
        ShowWindow(hwnd, SW_HIDE);
        return 0;
    case WM_DPICHANGED: {
        // The new DPI arrives in HIWORD. Only the suggested position is taken; the size comes from
        // layOut's fit, or stays as it is once the player has sized the window.
        dpi = HIWORD(wParam);
        applyFonts();
        const RECT *suggested = reinterpret_cast<const RECT *>(lParam);
        SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SETTINGCHANGE:
        // The desktop's text size changed while the window was open.
        if (wParam == SPI_SETNONCLIENTMETRICS)
            applyFonts();
        return 0;
    case WM_NCDESTROY:
        DeleteObject(font);
        DeleteObject(bold);
        font = bold = nullptr;
        // Clearing hwnd tells the destructor and the next open that the window is gone, and open
        // then creates it again.
        hwnd = nullptr;
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK ExplanationWindow::chartProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *self = reinterpret_cast<ExplanationWindow *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Only painting is handled, and only once GWLP_USERDATA holds the window object; everything
    // else is default.
    if (message == WM_PAINT && self) {
        self->paintChart(hwnd);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
