/*
 * On Windows reads the active caption text system colour and unpacks its RGB; elsewhere gives
 * white.
 */
#include "host/system_colours.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

QColor activeCaptionTextColour()
{
#ifdef Q_OS_WIN
    const COLORREF colour = GetSysColor(COLOR_CAPTIONTEXT);
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
#else
    return QColor(Qt::white);
#endif
}
