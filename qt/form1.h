#pragma once

#include "ui_form1.h"

#include <QPixmap>
#include <QWidget>

// The calculator window. Its controls, texts, geometry and tab order live in
// form1.ui; this class adds the picture, the colours and the one click.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyColours();
    void calculate();
    void paintResult();
    void announce(const QString &line);

    Ui::Form1 ui;
    QPixmap picture;
    QWidget announcer;
};
