#pragma once

#include <windows.h>

// A disabled edit control draws its text in the system's grey whatever
// colour its parent sets in WM_CTLCOLORSTATIC, and that grey may be too
// faint to read on the field. After this call, `edit`, while disabled, draws
// its text itself in the colours the parent gives it there, at the place
// the edit lays it out. A line wider than the field is drawn smaller until
// it fits, down to a floor, and past that cut with an ellipsis.
void drawDisabledTextInParentColours(HWND edit);

// The smallest text height, in pixels, that such an edit draws its line at.
void setDisabledTextFloor(HWND edit, int pixels);
