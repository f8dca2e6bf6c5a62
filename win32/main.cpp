/*
 * Runs the main window and returns its exit code to Windows.
 */
#include "win32/main_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    return runMainWindow(instance, showCommand);
}
