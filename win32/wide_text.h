#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Texts as Windows takes them: UTF-16 in wchar_t.
inline std::wstring wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

inline std::wstring wide(std::string_view utf8)
{
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                                         nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), text.data(), size);
    return text;
}

// A wide text as the calculation and the form read texts: the same UTF-16.
inline std::u16string_view utf16View(const std::wstring &text)
{
    return {reinterpret_cast<const char16_t *>(text.data()), text.size()};
}

// A control's whole text.
inline std::wstring windowText(HWND control)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}
