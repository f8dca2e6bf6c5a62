#pragma once

#include <windows.h>

// A disabled edit control draws its text in the system's grey whatever
// colour its parent sets in WM_CTLCOLORSTATIC, and that grey may be too
// faint to read on the field. After this call, `edit`, while disabled, draws
// its text itself in the colours the parent gives it there, at the place
// the edit lays it out.
void drawDisabledTextInParentColours(HWND edit);
