#include "win32/field_limit.h"

#include "win32/subclass.h"
#include "win32/tool_tip.h"
#include "win32/wide_text.h"

#include <commctrl.h>

namespace {

// A field notes while it takes a typed character (not Ctrl+V's), so that
// what it reports at its length limit then is told from a paste that was cut.
constexpr wchar_t typingOwnKey[] = L"OrvelkinTypingOwnProcedure";
constexpr wchar_t typingKey[] = L"OrvelkinTyping";

LRESULT CALLBACK noteTyping(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC own = ownProcedure(edit, typingOwnKey, message);
    const bool typed = message == WM_CHAR && wParam >= 0x20;
    if (typed)
        SetPropW(edit, typingKey, reinterpret_cast<HANDLE>(1));
    const LRESULT result = CallWindowProcW(own, edit, message, wParam, lParam);
    if (typed)
        RemovePropW(edit, typingKey);
    return result;
}

// The balloon's one tool.
constexpr UINT_PTR toolId = 2;

}  // namespace

void watchTyping(HWND field) { subclass(field, typingOwnKey, noteTyping); }

void sayFieldFull(HWND window, HWND field, HWND &tip, UINT_PTR timer, const std::wstring &title)
{
    const std::wstring message = wide(fieldFullMessage());
    if (!GetPropW(field, typingKey)) {
        MessageBoxW(window, message.c_str(), title.c_str(), MB_OK | MB_ICONWARNING);
        return;
    }
    EDITBALLOONTIP balloon{};
    balloon.cbStruct = sizeof balloon;
    balloon.pszTitle = L"";
    balloon.pszText = message.c_str();
    balloon.ttiIcon = TTI_NONE;
    if (SendMessageW(field, EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&balloon)))
        return;
    // Where the field cannot (wine's), a balloon of the window's own, under
    // the field, for a few seconds.
    if (!tip)
        tip = makeToolTip(window, TTS_BALLOON, toolId, TTF_TRACK | TTF_ABSOLUTE);
    if (!tip)
        return;
    TTTOOLINFOW tool = toolOf(tip);
    tool.lpszText = const_cast<wchar_t *>(message.c_str());
    SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    RECT place;
    GetWindowRect(field, &place);
    SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM((place.left + place.right) / 2, place.bottom));
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    SetTimer(window, timer, 5000, nullptr);
}

void hideFieldFullTip(HWND tip)
{
    TTTOOLINFOW tool = toolOf(tip);
    SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}
