#pragma once

// The form asks for "宋体" (SimSun) by name. Where that family is missing,
// Qt falls back to an installed Song/Ming face that fits the labels instead
// of any font.
void substituteMissingFonts();
