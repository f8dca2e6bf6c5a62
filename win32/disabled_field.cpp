#include "win32/disabled_field.h"

#include <string>

namespace {

constexpr wchar_t ownProcedure[] = L"OrvelkinDisabledFieldProcedure";

void paint(HWND edit)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(edit, &ps);
    RECT client;
    GetClientRect(edit, &client);
    // The same question the edit asks before it paints.
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(GetParent(edit), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit)));
    FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));

    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    // A single-line edit answers with the first character it shows.
    const auto first = static_cast<std::size_t>(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
    RECT format;
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    if (first < text.size())
        ExtTextOutW(dc, format.left, format.top, ETO_CLIPPED, &format, text.data() + first,
                    static_cast<UINT>(text.size() - first), nullptr);
    SelectObject(dc, oldFont);
    EndPaint(edit, &ps);
}

LRESULT CALLBACK drawWhileDisabled(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto own = reinterpret_cast<WNDPROC>(GetPropW(edit, ownProcedure));
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
        RemovePropW(edit, ownProcedure);
    } else if (message == WM_PAINT && !IsWindowEnabled(edit)) {
        paint(edit);
        return 0;
    }
    return CallWindowProcW(own, edit, message, wParam, lParam);
}

}  // namespace

void drawDisabledTextInParentColours(HWND edit)
{
    SetPropW(edit, ownProcedure, reinterpret_cast<HANDLE>(
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(drawWhileDisabled))));
}
