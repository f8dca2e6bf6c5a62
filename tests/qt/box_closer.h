#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Closes every modal box as soon as it shows and remembers what it said, so
// a test that opens one by mistake fails instead of waiting for a person.
class BoxCloser : public QObject {
public:
    BoxCloser()
    {
        connect(&timer, &QTimer::timeout, this, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                QStringList buttons;
                for (QAbstractButton *button : box->buttons())
                    buttons << button->text();
                shown.push_back({box->windowTitle(), box->text(), box->icon(), buttons});
                box->done(QMessageBox::Ok);
            }
        });
        timer.start(10);
    }

    QList<ShownBox> shown;

private:
    QTimer timer;
};
