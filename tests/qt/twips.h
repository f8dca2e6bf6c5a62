#pragma once

// Form measures are in twips, 1/1440 inch: at 96 dots per inch, 15 twips make
// one device-independent pixel. Qt's high-DPI scaling keeps the physical size
// on denser screens.
constexpr int twipsPerPixel = 15;

constexpr int twipsToPixels(int twips)
{
    return twips / twipsPerPixel;
}
