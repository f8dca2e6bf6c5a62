#pragma once

// The form asks for "宋体" (SimSun) by name. Where that family is missing,
// Qt falls back to an installed Song/Ming-style face instead of any font.
void substituteMissingFonts();
