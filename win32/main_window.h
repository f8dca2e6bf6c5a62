#pragma once

#include <windows.h>

// Creates the calculator window, shows it and runs its message loop until it
// is closed. Returns the program's exit code.
int runMainWindow(HINSTANCE instance, int showCommand);
