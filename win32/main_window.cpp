#include "win32/main_window.h"

#include "form/colours.h"
#include "form/fields.h"
#include "form/form1_table.h"
#include "form/result_fit.h"
#include "form/text_scale.h"
#include "form/texts.h"
#include "win32/accessible_control.h"
#include "win32/clipboard.h"
#include "win32/disabled_field.h"
#include "win32/dpi.h"
#include "win32/explanation_window.h"
#include "win32/field_limit.h"
#include "win32/fonts.h"
#include "win32/glyphs.h"
#include "win32/library_function.h"
#include "win32/resource.h"
#include "win32/tool_tip.h"
#include "win32/wide_text.h"
#include "win32/window_object.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <array>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace {

// Control ids start clear of IDOK and IDCANCEL: Enter and Escape in a field
// reach the window as those two commands, and run nothing.
constexpr int firstControlId = 100;
constexpr int designDpi = 96;
constexpr DWORD windowStyle = WS_OVERLAPPEDWINDOW;
constexpr UINT_PTR limitTipTimer = 1;
constexpr UINT_PTR resultToolId = 1;
constexpr wchar_t windowClass[] = L"OrvelkinDamageCalculator";


COLORREF colorRef(Rgb c) { return RGB(c.red, c.green, c.blue); }
Rgb rgb(COLORREF c) { return {GetRValue(c), GetGValue(c), GetBValue(c)}; }

// Windows walks the Tab chain in stacking order, top first. The fields and
// the button in the form's Tab order go on top, then the other fields and
// buttons, then the labels, so that every field lies over a label it meets.
// Returns the controls' indexes in that order.
std::vector<std::size_t> stackingOrder()
{
    std::vector<std::size_t> order(form1.controls.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto rank = [](const ControlSpec &c) {
        if (c.kind == ControlKind::Label)
            return 2;
        return c.tabIndex < 0 ? 1 : 0;
    };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const ControlSpec &ca = form1.controls[a], &cb = form1.controls[b];
        if (rank(ca) != rank(cb))
            return rank(ca) < rank(cb);
        if (rank(ca) == 0)
            return ca.tabIndex < cb.tabIndex;
        return a > b;  // later in the form lies higher
    });
    return order;
}

class MainWindow {
public:
    friend LRESULT CALLBACK ::objectProcedure<MainWindow>(HWND, UINT, WPARAM, LPARAM);

    int run(HINSTANCE instance, int showCommand);

private:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void createControls(HINSTANCE instance);
    void applyDpi(UINT newDpi);
    void makeFonts();
    void setControlFont(std::size_t i);
    void paint();
    LRESULT staticColours(HDC dc, HWND control);
    void calculate();
    void watchResultTip(WPARAM wParam, LPARAM lParam);
    void placeResultTool();
    std::wstring text(HWND field) const;
    void announce(const std::wstring &line);
    void markResult();
    std::array<std::wstring, inputFields.size()> typedTexts() const;
    bool pressedByEnter(const MSG &msg);
    void fail(std::string_view message);
    void fieldFull(HWND field);
    void showMenu(HWND from, LPARAM at);
    void copyResult();
    HWND control(std::string_view name) const;
    HWND firstTabStop() const;
    const ControlSpec *describe(HWND control) const;
    void fitWindow();
    void readColours();
    // Pixels of the form at the window's DPI and text size.
    double scaleFactor() const { return static_cast<double>(dpi) / designDpi * textRatio; }
    int scale(int pixels) const { return scaledCoordinate(pixels, scaleFactor()); }
    // A control's place: its edges scaled, as the Qt window scales them, so
    // that controls that meet in the design still meet.
    ScaledRect placeOf(const ControlSpec &c) const { return scaledRect(c.left, c.top, c.width, c.height, scaleFactor()); }

    HWND hwnd = nullptr;
    std::array<HWND, form1.controls.size()> controls{};
    UINT dpi = designDpi;
    double textRatio = 1;  // the form's growth with the desktop's message font
    HFONT labelFont = nullptr;
    HFONT defaultFont = nullptr;
    HFONT fallbackFont = nullptr;
    HFONT staleFont = nullptr;  // the result's font, in italics, for a line its fields no longer answer
    bool resultStale = false;
    HBITMAP picture = nullptr;
    FormColours colours{white, black};
    HBRUSH windowBrush = nullptr;
    HWND lastFocus = nullptr;
    HWND resultTip = nullptr;
    HWND limitTip = nullptr;
    std::wstring tipText;
    std::array<AccessibleText, form1.controls.size()> accessibleTexts;
    // The last click, for its explanation and copy.
    std::optional<ClickRecord> lastClick;
    ExplanationWindow explanation;
};

HWND MainWindow::control(std::string_view name) const
{
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (form1.controls[i].name == name)
            return controls[i];
    }
    return nullptr;
}

HWND MainWindow::firstTabStop() const
{
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (form1.controls[i].tabIndex == 0)
            return controls[i];
    }
    return nullptr;
}

const ControlSpec *MainWindow::describe(HWND control) const
{
    const auto at = std::find(controls.begin(), controls.end(), control);
    return at == controls.end() ? nullptr : &form1.controls[static_cast<std::size_t>(at - controls.begin())];
}

void MainWindow::createControls(HINSTANCE instance)
{
    // A child window is made below its siblings: made top first, the
    // controls stack as the Tab chain wants without being moved.
    for (std::size_t i : stackingOrder()) {
        const ControlSpec &c = form1.controls[i];
        const wchar_t *cls = L"STATIC";
        DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
        DWORD exStyle = 0;
        switch (c.kind) {
        case ControlKind::Label:
            style |= SS_LEFT | SS_NOPREFIX;
            break;
        case ControlKind::TextBox:
            cls = L"EDIT";
            style |= WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
            exStyle = WS_EX_CLIENTEDGE;
            break;
        case ControlKind::Button:
            cls = L"BUTTON";
            style |= WS_TABSTOP | BS_PUSHBUTTON;
            break;
        }
        if (!c.enabled)
            style = (style | WS_DISABLED) & ~WS_TABSTOP;
        // In place and in their fonts from the start: moving sixteen
        // controls after the fact costs the start measurably under wine.
        const ScaledRect place = placeOf(c);
        controls[i] = CreateWindowExW(exStyle, cls, wide(c.text).c_str(), style, place.left, place.top,
                                      place.width, place.height, hwnd,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(firstControlId + i)), instance,
                                      nullptr);
        // The edit control lays out its whole line at every change, and a
        // long run of digits takes it seconds (under wine minutes); at its
        // own default limit it stays quick. What a paste loses past it, the
        // player is told (EN_MAXTEXT).
        if (c.kind == ControlKind::TextBox) {
            SendMessageW(controls[i], EM_SETLIMITTEXT, fieldLengthLimit, 0);
            watchTyping(controls[i]);
        }
        accessibleTexts[i].name = wide(c.accessibleName);
        exposeAccessibleText(controls[i], accessibleTexts[i]);
        if (c.kind == ControlKind::TextBox && !c.enabled)
            drawDisabledTextInParentColours(controls[i]);
        setControlFont(i);
    }
}

// A new DPI, or a new message font: new fonts, and every control moved.
void MainWindow::applyDpi(UINT newDpi)
{
    dpi = newDpi;
    makeFonts();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlSpec &c = form1.controls[i];
        const ScaledRect place = placeOf(c);
        MoveWindow(controls[i], place.left, place.top, place.width, place.height, FALSE);
        setControlFont(i);
    }
    if (resultTip)
        placeResultTool();
    InvalidateRect(hwnd, nullptr, TRUE);
}

void MainWindow::setControlFont(std::size_t i)
{
    const ControlSpec &c = form1.controls[i];
    HFONT own = c.font ? labelFont : defaultFont;
    if (!c.font && !holdsEveryGlyph(own, wide(c.text)))
        own = fallbackFont;
    if (c.name == resultField && resultStale)
        own = staleFont;
    SendMessageW(controls[i], WM_SETFONT, reinterpret_cast<WPARAM>(own), FALSE);
    if (c.kind == ControlKind::TextBox && !c.enabled)
        setDisabledTextFloor(controls[i], scale(resultFloorSize));
}

// The fonts and the text size for the window's DPI.
void MainWindow::makeFonts()
{
    if (labelFont)
        DeleteObject(labelFont);
    if (defaultFont)
        DeleteObject(defaultFont);

    // The message font is what "make text bigger" changes; the form grows
    // with it as a dialog with its font.
    const LOGFONTW message = messageFont(dpi);
    defaultFont = CreateFontIndirectW(&message);
    if (staleFont)
        DeleteObject(staleFont);
    LOGFONTW italic = message;
    italic.lfItalic = TRUE;
    staleFont = CreateFontIndirectW(&italic);
    textRatio = textScale(std::abs(message.lfHeight) * 72.0 / dpi);

    const FontSpec *song = nullptr;
    for (const ControlSpec &c : form1.controls)
        song = c.font ? c.font : song;
    // A text the message font cannot draw whole (the notice's traditional
    // characters, under wine) takes the labels' Song face at its size.
    if (fallbackFont)
        DeleteObject(fallbackFont);
    LOGFONTW fallback = message;
    fallback.lfCharSet = GB2312_CHARSET;
    std::fill(std::begin(fallback.lfFaceName), std::end(fallback.lfFaceName), L'\0');
    // Looked up once: each look-up enumerates the installed fonts.
    const std::wstring songFamily = installedSongFace(song ? wide(song->family) : wide(songFace));
    songFamily.copy(fallback.lfFaceName, LF_FACESIZE - 1);
    fallbackFont = CreateFontIndirectW(&fallback);

    LOGFONTW font{};
    if (song) {
        // Whole pixels, rounded down when the text is grown: the face's
        // ascent and advances round up with its size, and the labels'
        // boxes must still hold them.
        font.lfHeight = textRatio == 1 ? -MulDiv(song->pointSize, static_cast<int>(dpi), 72)
                                       : -static_cast<int>(song->pointSize * (dpi / 72.0) * textRatio);
        font.lfWeight = song->weight;
        font.lfItalic = song->italic;
        font.lfUnderline = song->underline;
        font.lfStrikeOut = song->strikeOut;
        font.lfCharSet = GB2312_CHARSET;
        songFamily.copy(font.lfFaceName, LF_FACESIZE - 1);
    }
    labelFont = CreateFontIndirectW(&font);
}

// The desktop's colours, read again when they change. Windows says when it
// asks for high contrast; wine never does, but its high-contrast colours
// are told apart from ordinary ones by the shared rule.
void MainWindow::readColours()
{
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    const bool asked = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0)
                       && (contrast.dwFlags & HCF_HIGHCONTRASTON);
    colours = formColours(rgb(GetSysColor(COLOR_CAPTIONTEXT)), rgb(GetSysColor(COLOR_WINDOWTEXT)),
                          DesktopScheme{rgb(GetSysColor(COLOR_BTNFACE)), asked});
    if (windowBrush)
        DeleteObject(windowBrush);
    windowBrush = CreateSolidBrush(colorRef(colours.window));
}

// The window's outer size for the form at its DPI and text size.
void MainWindow::fitWindow()
{
    RECT frame{0, 0, scale(form1.width), scale(form1.height)};
    adjustWindowRect(frame, windowStyle, 0, dpi);
    SetWindowPos(hwnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::paint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    // Left out under high contrast: the window is the desktop's colour.
    if (!colours.picture) {
        EndPaint(hwnd, &ps);
        return;
    }
    // Loaded for the first paint, once the window is on the screen.
    if (!picture) {
        picture = static_cast<HBITMAP>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_BACKGROUND), IMAGE_BITMAP, 0, 0, 0));
    }
    BITMAP size;
    GetObjectW(picture, sizeof size, &size);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, picture);
    // Once, at its natural size, at the top-left; the window is shorter.
    // Smoothed only where the DPI or the text size scales it: halftoning is
    // slow, and at the form's own size a plain copy gives the same pixels.
    if (scale(size.bmWidth) == size.bmWidth) {
        BitBlt(dc, 0, 0, size.bmWidth, size.bmHeight, source, 0, 0, SRCCOPY);
    } else {
        SetStretchBltMode(dc, HALFTONE);
        StretchBlt(dc, 0, 0, scale(size.bmWidth), scale(size.bmHeight), source, 0, 0, size.bmWidth, size.bmHeight,
                   SRCCOPY);
    }
    SelectObject(source, old);
    DeleteDC(source);
    EndPaint(hwnd, &ps);
}

LRESULT MainWindow::staticColours(HDC dc, HWND control)
{
    const ControlSpec *c = describe(control);
    if (c && c->kind == ControlKind::TextBox) {
        // The disabled result field: drawn on the system's face colour, its
        // grey text only as light as stays readable there.
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        SetTextColor(dc, colorRef(resultTextColour(rgb(GetSysColor(COLOR_GRAYTEXT)), rgb(face))));
        SetBkColor(dc, face);
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    if (!c || c->kind != ControlKind::Label)
        return DefWindowProcW(hwnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    SetTextColor(dc, colorRef(colours.labelText));
    if (c->opaque) {
        SetBkColor(dc, colorRef(colours.window));
        return reinterpret_cast<LRESULT>(windowBrush);
    }
    // The picture or the window colour shows through.
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
}

// A field at its length limit says so (field_limit.h); its balloon, where
// the window shows its own, is made on first need.
void MainWindow::fieldFull(HWND field)
{
    sayFieldFull(hwnd, field, limitTip, limitTipTimer, wide(form1.title));
}

void MainWindow::fail(std::string_view message)
{
    MessageBoxW(hwnd, wide(message).c_str(), wide(form1.title).c_str(), MB_OK | MB_ICONERROR);
}

void MainWindow::calculate()
{
    // Whatever fails, the program and every field the player typed stay, and
    // no earlier line is left to be read as this click's.
    std::string_view failure;
    try {
        // The fields as this click reads them, for its explanation and copy.
        const auto typed = typedTexts();
        FieldTexts texts;
        for (std::size_t n = 0; n < inputFields.size(); ++n)
            texts[n] = utf16View(typed[n]);
        lastClick.emplace(texts);
        if (lastClick->succeeded()) {
            const std::wstring line = wide(lastClick->line());
            HWND result = control(resultField);
            SetWindowTextW(result, line.c_str());
            // The start of the line shows, however long it is.
            SendMessageW(result, EM_SETSEL, 0, 0);
            SendMessageW(result, EM_SCROLLCARET, 0, 0);
            announce(line);
        } else {
            failure = lastClick->line();
        }
    } catch (const std::bad_alloc &) {
        lastClick.reset();
        failure = outOfMemoryMessage;
    }
    // Explained only where the window has been opened.
    explanation.showClick(lastClick ? &*lastClick : nullptr);
    if (!failure.empty()) {
        // No earlier line is left to answer these values: the program goes
        // on after a failure.
        SetWindowTextW(control(resultField), L"");
        announce(L"");
    }
    markResult();
    if (!failure.empty())
        fail(failure);
}

std::array<std::wstring, inputFields.size()> MainWindow::typedTexts() const
{
    std::array<std::wstring, inputFields.size()> typed;
    for (std::size_t n = 0; n < inputFields.size(); ++n)
        typed[n] = text(control(inputFields[n].name));
    return typed;
}

// A line whose fields have changed since its click stays for the player to
// compare, marked as an earlier result: in italics, with the note in its
// tool tip and in its description, which a screen reader reads.
void MainWindow::markResult()
{
    HWND result = control(resultField);
    bool stale = false;
    if (lastClick && GetWindowTextLengthW(result) > 0) {
        const auto typed = typedTexts();
        FieldTexts texts;
        for (std::size_t n = 0; n < inputFields.size(); ++n)
            texts[n] = utf16View(typed[n]);
        stale = !lastClick->answers(texts);
    }
    if (stale == resultStale)
        return;
    resultStale = stale;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i] == result) {
            setControlFont(i);
            accessibleTexts[i].description = stale ? wide(staleResultNote()) : std::wstring();
            NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, result, OBJID_CLIENT, CHILDID_SELF);
        }
    }
    InvalidateRect(result, nullptr, TRUE);
}

std::wstring MainWindow::text(HWND field) const { return windowText(field); }

// The window's menu: on the labels, the picture, the background and the
// result field, and from the keyboard on the button. The input fields keep
// their own edit menu.
void MainWindow::showMenu(HWND from, LPARAM at)
{
    const ControlSpec *c = describe(from);
    if (c && c->kind == ControlKind::TextBox && c->enabled)
        return;
    POINT place{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    if (at == -1) {
        // From the keyboard: under the control that has the focus.
        RECT box;
        GetWindowRect(GetFocus() ? GetFocus() : hwnd, &box);
        place = {box.left, box.bottom};
    }
    enum Item : UINT { copyItem = 1, explainItem };
    HMENU menu = CreatePopupMenu();
    const bool succeeded = lastClick && lastClick->succeeded();
    AppendMenuW(menu, MF_STRING | (succeeded ? 0 : MF_GRAYED), copyItem, wide(explanation_words::copyResult).c_str());
    AppendMenuW(menu, MF_STRING, explainItem, wide(explanation_words::openExplanation).c_str());
    const auto chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, place.x, place.y, 0,
                                                        hwnd, nullptr));
    DestroyMenu(menu);
    if (chosen == copyItem)
        copyResult();
    else if (chosen == explainItem)
        explanation.open(hwnd, lastClick ? &*lastClick : nullptr);
}

// The values and the line, and the page's address where the build names
// one.
void MainWindow::copyResult()
{
    if (!lastClick || !lastClick->succeeded())
        return;
    // The health counts only where the player sees it: health() is empty
    // while the explanation window is closed.
    copyToClipboard(hwnd, lastClick->copy(explanation.health(), pageAddress()));
}

// The result tip's tool: the result field's place in the window.
void MainWindow::placeResultTool()
{
    TTTOOLINFOW tool = toolOf(resultTip);
    GetWindowRect(control(resultField), &tool.rect);
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT *>(&tool.rect), 2);
    SendMessageW(resultTip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// The whole result line as a tool tip over its field, as in the other
// windows: a long line shows only its start. The field is disabled, so the
// mouse over it reaches the window, which the tool tip watches. The common
// controls load on the first mouse move: a start does not pay for them.
void MainWindow::watchResultTip(WPARAM wParam, LPARAM lParam)
{
    if (resultTip)
        return;
    resultTip = makeToolTip(hwnd, TTS_ALWAYSTIP, resultToolId, TTF_SUBCLASS);
    if (!resultTip)
        return;
    placeResultTool();
    // However long the line, it wraps within the window's width.
    SendMessageW(resultTip, TTM_SETMAXTIPWIDTH, 0, scale(form1.width));
    // The move that woke it counts too.
    MSG move{hwnd, WM_MOUSEMOVE, wParam, lParam, 0, {}};
    SendMessageW(resultTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
}

// The focus stays on the button, and a screen reader speaks what changes
// there, not on the disabled result field. An empty line takes back one that
// no longer belongs to the fields.
void MainWindow::announce(const std::wstring &line)
{
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (form1.controls[i].kind == ControlKind::Button && accessibleTexts[i].description != line) {
            accessibleTexts[i].description = line;
            NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, controls[i], OBJID_CLIENT, CHILDID_SELF);
        }
    }
}

// A focused push button takes Enter as a press. The dialog manager does so
// only for the button it made the default on the way in by Tab, not for one
// that took the focus from a press that slid off it.
bool MainWindow::pressedByEnter(const MSG &msg)
{
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_RETURN)
        return false;
    const ControlSpec *c = describe(msg.hwnd);
    if (!c || c->kind != ControlKind::Button)
        return false;
    if (!(msg.lParam & (1 << 30)))  // not a key held down and repeating
        SendMessageW(msg.hwnd, BM_CLICK, 0, 0);
    return true;
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam) - firstControlId;
        if (id < 0 || id >= static_cast<int>(controls.size()))
            return 0;  // IDOK and IDCANCEL included: Enter and Escape run nothing
        const ControlSpec &c = form1.controls[static_cast<std::size_t>(id)];
        if (c.kind == ControlKind::Button && HIWORD(wParam) == BN_CLICKED)
            calculate();
        // An announced line belongs to the fields as they were at the click.
        else if (c.kind == ControlKind::TextBox && c.enabled && HIWORD(wParam) == EN_CHANGE) {
            announce(L"");
            markResult();
        }
        else if (c.kind == ControlKind::TextBox && HIWORD(wParam) == EN_MAXTEXT)
            fieldFull(reinterpret_cast<HWND>(lParam));
        return 0;
    }
    case WM_TIMER:
        if (wParam == limitTipTimer) {
            KillTimer(hwnd, limitTipTimer);
            hideFieldFullTip(limitTip);
        }
        return 0;
    case WM_CONTEXTMENU:
        showMenu(reinterpret_cast<HWND>(wParam), lParam);
        return 0;
    case WM_MOUSEMOVE:
        watchResultTip(wParam, lParam);
        return 0;
    case WM_NOTIFY:
        if (auto *tip = reinterpret_cast<NMTTDISPINFOW *>(lParam); tip->hdr.hwndFrom == resultTip
                                                                  && tip->hdr.code == TTN_GETDISPINFOW) {
            tipText = text(control(resultField));
            if (resultStale)
                tipText.append(L"\n").append(wide(staleResultNote()));
            tip->lpszText = tipText.data();
        }
        return 0;
    case WM_CTLCOLORSTATIC:
        return staticColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, windowBrush);
        return 1;
    }
    case WM_PAINT:
        paint();
        return 0;
    case WM_ACTIVATE:
        // Like a dialog: the focus comes back to the control that had it.
        if (LOWORD(wParam) == WA_INACTIVE)
            lastFocus = GetFocus();
        else
            SetFocus(lastFocus && IsChild(hwnd, lastFocus) ? lastFocus : firstTabStop());
        return 0;
    case WM_SETTINGCHANGE:
        // The desktop's text size or contrast changed while the window was
        // open.
        if (wParam == SPI_SETNONCLIENTMETRICS) {
            applyDpi(dpi);
            fitWindow();
        } else if (wParam == SPI_SETHIGHCONTRAST) {
            readColours();
            RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        }
        return 0;
    case WM_SYSCOLORCHANGE:
        readColours();
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return 0;
    case WM_DPICHANGED: {
        applyDpi(HIWORD(wParam));
        takeSuggestedRect(hwnd, lParam);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

int MainWindow::run(HINSTANCE instance, int showCommand)
{
    readColours();

    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = objectProcedure<MainWindow>;
    cls.hInstance = instance;
    cls.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    cls.lpszClassName = windowClass;
    RegisterClassExW(&cls);

    // The labels are painted over the window's picture, so it does not clip
    // its children.
    CreateWindowExW(0, windowClass, wide(form1.title).c_str(), windowStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, nullptr, nullptr, instance, this);
    if (!hwnd)
        return 1;
    dpi = windowDpi(hwnd);
    makeFonts();
    createControls(instance);
    fitWindow();
    ShowWindow(hwnd, showCommand);
    UpdateWindow(hwnd);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!pressedByEnter(msg) && !explanation.dialogMessage(msg) && !IsDialogMessageW(hwnd, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

    DeleteObject(labelFont);
    DeleteObject(defaultFont);
    DeleteObject(fallbackFont);
    DeleteObject(staleFont);
    DeleteObject(windowBrush);
    DeleteObject(picture);
    return static_cast<int>(msg.wParam);
}

}  // namespace

int runMainWindow(HINSTANCE instance, int showCommand)
{
    MainWindow window;
    return window.run(instance, showCommand);
}
