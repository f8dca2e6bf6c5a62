#include "qt/fonts.h"
#include "qt/form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(APP_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(APP_ID));
    substituteMissingFonts();
    Form1 form;
    form.show();
    return app.exec();
}
