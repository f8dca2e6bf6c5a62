#pragma once

#include "form/colours.h"

#include <QColor>

#include <optional>

// System colour 9, the text colour of an active title bar, where the
// platform keeps such a colour.
std::optional<Rgb> captionTextColour();

inline Rgb toRgb(const QColor &c) { return {c.red(), c.green(), c.blue()}; }
inline QColor toQColor(Rgb c) { return QColor(c.red, c.green, c.blue); }
