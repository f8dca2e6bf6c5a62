/*
 * Makes a tool tip with one tool whose text is asked for by callback. It also keeps the tool's id
 * on the tip window as a property. That lets toolOf rebuild the tool's identity, the owner window
 * plus that id, from the tip handle alone.
 */
#include "win32/tool_tip.h"

#include "win32/common_controls.h"

namespace {

constexpr wchar_t toolKey[] = L"OrvelkinToolId";

}  // namespace

HWND makeToolTip(HWND owner, DWORD style, UINT_PTR id, UINT flags)
{
    if (!loadCommonControls(ICC_BAR_CLASSES))
        return nullptr;
    HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | style, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, GetModuleHandleW(nullptr),
                               nullptr);
    if (!tip)
        return nullptr;
    // Stored so that toolOf needs only the tip. The owner comes back through GW_OWNER, because
    // `owner` was passed as this popup's owner.
    SetPropW(tip, toolKey, reinterpret_cast<HANDLE>(id));
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = flags;
    tool.hwnd = owner;
    tool.uId = id;
    // The owner is asked for the text each time it is needed, through TTN_GETDISPINFOW.
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    return tip;
}

TTTOOLINFOW toolOf(HWND tip)
{
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = GetWindow(tip, GW_OWNER);
    tool.uId = reinterpret_cast<UINT_PTR>(GetPropW(tip, toolKey));
    return tool;
}
