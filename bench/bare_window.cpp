// The floor for start-up time and memory: a plain Qt Widgets window with the
// calculator's sixteen controls at the same places and with the same texts,
// taken from the generated table, but no form description read at run time,
// picture or icon, and the default font throughout. With --song the field
// labels ask for the calculator's label font, to tell what that face costs
// from what the rest of the program costs.
#include "form/form1_table.h"
#include "qt/fonts.h"
#include "qt/text_view.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const bool song = app.arguments().contains(QStringLiteral("--song"));
    if (song)
        substituteMissingFonts();
    QWidget window;
    window.setWindowTitle(toQString(form1.title));
    window.resize(form1.width, form1.height);

    for (const ControlSpec &c : form1.controls) {
        QWidget *control = nullptr;
        switch (c.kind) {
        case ControlKind::Label: {
            auto *label = new QLabel(toQString(c.text), &window);
            if (song && c.font)
                label->setFont(QFont(toQString(c.font->family), c.font->pointSize));
            control = label;
            break;
        }
        case ControlKind::TextBox:
            control = new QLineEdit(toQString(c.text), &window);
            break;
        case ControlKind::Button:
            control = new QPushButton(toQString(c.text), &window);
            break;
        }
        control->setGeometry(c.left, c.top, c.width, c.height);
    }

    window.show();
    return app.exec();
}
