#include "qt/form1.h"

#include "calculation/calculation_error.h"
#include "qt/calculate_command.h"
#include "qt/failure_display.h"
#include "qt/system_colours.h"
#include "form/texts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPainter>

#include <new>

namespace {

// A plain top-level QWidget is exposed as a nameless pane ("filler"); a
// screen reader announces a window by its role and title.
QAccessibleInterface *accessibleForm(const QString &className, QObject *object)
{
    if (className == QLatin1String("Form1") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

}  // namespace

Form1::Form1(QWidget *parent)
    : QWidget(parent), picture(QStringLiteral(":/background.jpg"))
{
    static const bool accessibleFactoryInstalled = (QAccessible::installFactory(accessibleForm), true);
    Q_UNUSED(accessibleFactoryInstalled);

    ui.setupUi(this);
    applyColours();
    setAutoFillBackground(true);

    connect(ui.Command1, &QPushButton::clicked, this, &Form1::calculate);
}

void Form1::applyColours()
{
    // The window and the notice line share one colour; the other labels are
    // transparent over the picture. Fields and the button keep the system's
    // palette, readable in any scheme.
    const FormColours colours =
        formColours(captionTextColour(), toRgb(QApplication::palette(this).color(QPalette::WindowText)));
    QPalette palette = QApplication::palette(this);
    palette.setColor(QPalette::Window, toQColor(colours.window));
    palette.setColor(QPalette::WindowText, toQColor(colours.labelText));
    setPalette(palette);
}

void Form1::changeEvent(QEvent *event)
{
    // The desktop switched its colour scheme while the window was open.
    if (event->type() == QEvent::ApplicationPaletteChange)
        applyColours();
    QWidget::changeEvent(event);
}

void Form1::paintEvent(QPaintEvent *)
{
    // Once, at its natural size; the window is shorter than the picture.
    QPainter(this).drawPixmap(0, 0, picture);
}

void Form1::calculate()
{
    // Whatever fails, the program and every field the player typed stay.
    try {
        CalculateCommand(*this);
        // The focus stays on the button, and screen readers speak what
        // changes on the focused object, not on the disabled result field.
        ui.Command1->setAccessibleDescription(ui.Text4->text());
    } catch (const CalculationError &e) {
        showFailure(this, e.kind());
    } catch (const MissingControlError &e) {
        showFailure(this, QStringLiteral("找不到控件 %1").arg(e.objectName()));
    } catch (const std::bad_alloc &) {
        showFailure(this, QString::fromUtf8(outOfMemoryMessage));
    }
}
