#include "window/form1.h"

#include "calculation/calculation_error.h"
#include "host/failure_display.h"
#include "host/system_colours.h"
#include "window/calculate_command.h"

#include <QPainter>

#include <new>

Form1::Form1(QWidget *parent)
    : QWidget(parent), picture(QStringLiteral(":/background.jpg"))
{
    ui.setupUi(this);

    // The window and the notice line share one colour; the other labels
    // are transparent over the picture.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, activeCaptionTextColour());
    setPalette(colours);
    setAutoFillBackground(true);

    ui.Label5->setText(QStringLiteral("原創地圖：%1 歡迎試玩 所有值必须1以上 除了基础伤害")
                           .arg(QStringLiteral(MAP_HOME_PAGE)));

    connect(ui.Command1, &QPushButton::clicked, this, &Form1::calculate);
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
    } catch (const CalculationError &e) {
        showFailure(this, e.kind() == CalculationError::Kind::DivisionByZero ? QStringLiteral("除数为零")
                                                                             : QStringLiteral("溢出"));
    } catch (const MissingControlError &e) {
        showFailure(this, QStringLiteral("找不到控件 %1").arg(e.objectName()));
    } catch (const std::bad_alloc &) {
        showFailure(this, QStringLiteral("内存不足"));
    }
}
