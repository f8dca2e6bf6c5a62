/*
 * Gives the active title bar's text colour on Windows; other platforms have none to report.
 */
#include "qt/system_colours.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

std::optional<Rgb> captionTextColour()
{
#ifdef Q_OS_WIN
    const COLORREF colour = GetSysColor(COLOR_CAPTIONTEXT);
    return Rgb{GetRValue(colour), GetGValue(colour), GetBValue(colour)};
#else
    return std::nullopt;
#endif
}
