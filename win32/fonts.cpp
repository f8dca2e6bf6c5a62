/*
 * Asks GDI whether a family is installed by letting enumeration set a flag, and picks an installed
 * Song/Ming fallback when the asked face is missing.
 */
#include "win32/fonts.h"

#include "form/texts.h"
#include "win32/wide_text.h"

#include <windows.h>

namespace {

int CALLBACK noteFamily(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM found)
{
    *reinterpret_cast<bool *>(found) = true;
    // Zero ends the enumeration at the first matching face; one is enough.
    return 0;
}

}  // namespace

bool fontInstalled(const std::wstring &family)
{
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    // The zeroed last slot keeps a long name terminated.
    family.copy(query.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &query, noteFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

std::wstring installedSongFace(const std::wstring &asked)
{
    if (fontInstalled(asked))
        return asked;
    for (std::string_view face : songFaceFallbacks) {
        if (std::wstring candidate = wide(face); fontInstalled(candidate))
            return candidate;
    }
    return asked;
}
