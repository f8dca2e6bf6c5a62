#pragma once

#include "form/texts.h"

#include <windows.h>

#include <string>

// The Windows edit control's own length limit: a field takes at most this
// many characters, and more would freeze the control as it lays them out.
inline constexpr int fieldLengthLimit = 32767;

// What the program says when a paste or typing ran past that limit and the
// rest was left out.
inline std::string fieldFullMessage()
{
    std::string message(fieldFullTemplate);
    constexpr std::string_view limit = "{limit}";
    return message.replace(message.find(limit), limit.size(), std::to_string(fieldLengthLimit));
}

// Marks `field` while it takes a typed character (not Ctrl+V's), so that
// what it reports at its length limit then is told from a paste that was cut.
void watchTyping(HWND field);

// Says that `field`, a control of `window`, is full: a key typed there gets
// a balloon on the field, as Windows' own fields say such things, and no box
// to close at every key; a paste that was cut is said once, in a box titled
// `title`. Where the field has no balloon (wine's), `tip` is the window's own,
// made on first need, shown under the field until `timer` (5 s) hides it.
void sayFieldFull(HWND window, HWND field, HWND &tip, UINT_PTR timer, const std::wstring &title);

// Hides the window's own balloon.
void hideFieldFullTip(HWND tip);
