/*
 * Registers substitutes that Qt tries, in their order, when the family named "宋体" is not
 * installed.
 */
#include "host/fonts.h"

#include <QFont>
#include <QStringList>

void substituteMissingFonts()
{
    QFont::insertSubstitutions(QStringLiteral("宋体"),
                               {QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                                QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC")});
}
