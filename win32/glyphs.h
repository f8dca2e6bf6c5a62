#pragma once

#include <windows.h>

#include <string>

// Whether `font` draws every character of `text` itself. GDI leaves a gap
// or a box where it does not, and wine's message font holds no traditional
// Chinese.
inline bool holdsEveryGlyph(HFONT font, const std::wstring &text)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    std::wstring glyphs(text.size(), L'\0');
    const DWORD found = GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()),
                                         reinterpret_cast<WORD *>(glyphs.data()), GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return found != GDI_ERROR && glyphs.find(wchar_t(0xFFFF)) == std::wstring::npos;
}
