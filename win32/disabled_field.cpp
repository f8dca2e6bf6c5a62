/*
 * Subclasses an edit so that while it is disabled its WM_PAINT is done here. The background brush
 * and the colours set on the DC come from the parent's WM_CTLCOLORSTATIC answer, and the text is
 * drawn into the edit's own formatting rectangle. fitResultLine chooses a size between the edit's
 * font size and a floor. The floor is kept as a window property, or is resultFloorSize when none
 * is set, and each candidate size is measured with a temporary font. When the fit reports a cut,
 * the line ends in an ellipsis. An enabled edit paints itself as usual.
 */
#include "win32/disabled_field.h"

#include "form/result_fit.h"
#include "win32/subclass.h"

#include <string>

namespace {

constexpr wchar_t ownKey[] = L"OrvelkinDisabledFieldProcedure";
constexpr wchar_t floorSize[] = L"OrvelkinDisabledFieldFloor";

// The edit's font at another height in pixels.
HFONT resized(HFONT font, int pixels)
{
    // Copies every attribute of the font and changes only its height. A negative lfHeight asks for
    // the character height without internal leading, and lfWidth 0 lets the width follow from it.
    LOGFONTW face{};
    GetObjectW(font, sizeof face, &face);
    face.lfHeight = -pixels;
    face.lfWidth = 0;
    return CreateFontIndirectW(&face);
}

void paint(HWND edit)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(edit, &ps);
    RECT client;
    GetClientRect(edit, &client);
    // The same question the edit asks before it paints.
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(GetParent(edit), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit)));
    // If the parent returns no brush, the field is filled with the button-face colour.
    FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));

    // The buffer is one longer than the text for the terminator, then trimmed to the count
    // GetWindowTextW actually copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    RECT format;
    // EM_GETRECT gives the formatting rectangle, the place where the edit itself would lay out its
    // text.
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    // The whole line, smaller where it is wider than the field, down to the
    // shared floor; past that, cut with an ellipsis. Never a line cut off
    // short, which would read as another number.
    const auto font = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0));
    LOGFONTW own{};
    GetObjectW(font, sizeof own, &own);
    TEXTMETRICW metrics{};
    HGDIOBJ oldFont = SelectObject(dc, font);
    GetTextMetricsW(dc, &metrics);
    // The current size in pixels: -lfHeight when the font gives its character height as a negative
    // number, otherwise the metrics' height less internal leading. That is the same measure
    // resized() sets.
    const int size = own.lfHeight < 0 ? -own.lfHeight : metrics.tmHeight - metrics.tmInternalLeading;
    // Measures the whole line at a candidate size, then reselects the edit's font and deletes the
    // temporary one before returning.
    const auto widthAt = [&](int pixels) {
        HFONT candidate = resized(font, pixels);
        SelectObject(dc, candidate);
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent);
        SelectObject(dc, font);
        DeleteObject(candidate);
        return static_cast<double>(extent.cx);
    };
    // The property holds the pixel count in the handle value itself. An absent property reads as
    // 0, and that selects the shared default floor.
    const int floor = static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(edit, floorSize)));
    const ResultFit fit = fitResultLine(widthAt, format.right - format.left, size, floor > 0 ? floor : resultFloorSize);
    // A new font is made only when the fit differs from the edit's own size, and it is deleted
    // after drawing.
    HFONT drawn = fit.size == size ? nullptr : resized(font, fit.size);
    if (drawn)
        SelectObject(dc, drawn);
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &format,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | (fit.cut ? DT_END_ELLIPSIS : 0));
    if (drawn) {
        SelectObject(dc, font);
        DeleteObject(drawn);
    }
    // The DC goes back to the font it had before painting began.
    SelectObject(dc, oldFont);
    EndPaint(edit, &ps);
}

// Returning 0 after paint() skips the edit's own grey drawing. Enabled edits, and every message
// other than WM_PAINT, go to the edit's own procedure.
LRESULT CALLBACK drawWhileDisabled(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC own = ownProcedure(edit, ownKey, message);
    if (message == WM_NCDESTROY) {
        // The floor's property is removed along with the window.
        RemovePropW(edit, floorSize);
    } else if (message == WM_PAINT && !IsWindowEnabled(edit)) {
        paint(edit);
        return 0;
    }
    return CallWindowProcW(own, edit, message, wParam, lParam);
}

}  // namespace

void setDisabledTextFloor(HWND edit, int pixels)
{
    // The value is kept in the handle itself, so there is no memory to free. paint() reads it at
    // every paint, so it may be set before or after the subclassing.
    SetPropW(edit, floorSize, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(pixels)));
}

void drawDisabledTextInParentColours(HWND edit)
{
    subclass(edit, ownKey, drawWhileDisabled);
}
