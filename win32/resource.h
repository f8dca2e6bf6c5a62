#pragma once

// Resource ids shared by the resource script and the window.
#define IDB_BACKGROUND 101
