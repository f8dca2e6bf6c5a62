/*
 * Registers installed Song or Ming faces as Qt's substitutes for the face the form names, tried in
 * the listed order.
 */
#include "qt/fonts.h"

#include "form/texts.h"

#include <QFont>
#include <QStringList>

void substituteMissingFonts()
{
    QStringList faces;
    for (std::string_view face : songFaceFallbacks)
        faces << QString::fromUtf8(face);
    QFont::insertSubstitutions(QString::fromUtf8(songFace), faces);
}
