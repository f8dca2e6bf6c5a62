#pragma once

#include <windows.h>
#include <commctrl.h>

// A tool tip window of `owner` (TTS_NOPREFIX and `style`: TTS_ALWAYSTIP,
// TTS_BALLOON), with its one tool, number `id`, flagged `flags`. The common
// controls load when the first one is made: a start does not pay for them.
// Null where they cannot.
HWND makeToolTip(HWND owner, DWORD style, UINT_PTR id, UINT flags);

// The tool of `tip` that makeToolTip added, for its messages.
TTTOOLINFOW toolOf(HWND tip);
