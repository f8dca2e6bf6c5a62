#pragma once

#include <string>

// Whether GDI has a face of this family. GDI puts any face in the place of
// a missing one, so a window that wants one face must ask.
bool fontInstalled(const std::wstring &family);

// `asked` where it is installed, else the first installed Song/Ming face of
// the shared list, else `asked` all the same.
std::wstring installedSongFace(const std::wstring &asked);
