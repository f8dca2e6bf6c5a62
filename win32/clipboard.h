#pragma once

#include <windows.h>

#include <string_view>

// Puts `utf8` on the clipboard as Unicode text with Windows' line ends.
// False where the clipboard could not be had.
bool copyToClipboard(HWND owner, std::string_view utf8);
