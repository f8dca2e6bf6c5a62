#pragma once

#include <windows.h>

#include <string>

// What a screen reader hears of a control beyond what the control itself
// says: its name (a field's label) and a description that the window may
// change (the button's last result).
struct AccessibleText {
    std::wstring name;
    std::wstring description;
};

// Makes `control` answer screen readers with the system's own accessible
// object for it, but with `text`'s name and description wherever they are
// set. `text` must outlive the control.
void exposeAccessibleText(HWND control, const AccessibleText &text);
