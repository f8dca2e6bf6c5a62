#pragma once

#include <QColor>

// System colour 9: the text colour of an active title bar. Platforms that do
// not keep such a colour get white, its value in the default Windows scheme.
QColor activeCaptionTextColour();
