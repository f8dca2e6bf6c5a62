#include "qt/failure_display.h"

#include "form/texts.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QWidget>

void showFailure(QWidget *window, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, window ? window->windowTitle() : QString(), message,
                    QMessageBox::Ok, window);
    // The player reads Chinese; the toolkit's own button caption is English.
    box.button(QMessageBox::Ok)->setText(QString::fromUtf8(okCaption));
    box.exec();
}
