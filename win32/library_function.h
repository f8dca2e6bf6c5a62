#pragma once

#include <windows.h>

// A function that `library` exports under `name`, as a pointer of type
// Function; null when the library did not load or lacks it (an older
// Windows). For what is looked up when the program runs rather than linked.
template <typename Function>
Function libraryFunction(HMODULE library, const char *name)
{
    return library ? reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(library, name))) : nullptr;
}
