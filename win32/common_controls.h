#pragma once

#include "win32/library_function.h"

#include <windows.h>
#include <commctrl.h>

// Registers the common controls' window classes `classes` (ICC_...) when a
// window first needs them: the library is loaded then, not at every start.
inline bool loadCommonControls(DWORD classes)
{
    const auto initialize = libraryFunction<decltype(&InitCommonControlsEx)>(LoadLibraryW(L"comctl32.dll"),
                                                                            "InitCommonControlsEx");
    INITCOMMONCONTROLSEX wanted{sizeof wanted, classes};
    return initialize && initialize(&wanted);
}
