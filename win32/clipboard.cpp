/*
 * Converts UTF-8 text to UTF-16, turns each line feed into CR LF, and puts it on the clipboard in
 * a movable global block; once SetClipboardData accepts the block, the clipboard owns it.
 */
#include "win32/clipboard.h"

#include "win32/wide_text.h"

#include <algorithm>
#include <string>

bool copyToClipboard(HWND owner, std::string_view utf8)
{
    std::wstring copied = wide(utf8);
    // The search goes on two characters past each replaced \n, just beyond the inserted pair. For
    // example, "a\nb" becomes "a\r\nb" and the next search starts at index 3.
    for (std::size_t at = copied.find(L'\n'); at != std::wstring::npos; at = copied.find(L'\n', at + 2))
        copied.replace(at, 1, L"\r\n");
    if (!OpenClipboard(owner))
        return false;
    EmptyClipboard();
    bool put = false;
    const std::size_t bytes = (copied.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::copy_n(copied.c_str(), copied.size() + 1, static_cast<wchar_t *>(GlobalLock(memory)));
        GlobalUnlock(memory);
        put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        // The block stays ours to free only when the clipboard refused it.
        if (!put)
            GlobalFree(memory);
    }
    CloseClipboard();
    return put;
}
