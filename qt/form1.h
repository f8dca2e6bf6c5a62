#pragma once

#include "form/explanation_text.h"
#include "qt/calculate_command.h"
#include "ui_form1.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>
#include <string>

class ExplanationWindow;

// The calculator window. Its controls, texts, geometry and tab order live in
// form1.ui; this class adds the picture, the colours and the one click.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyTextSize();
    void applyColours();
    void calculate();
    void paintResult();
    void showMenu(const QPoint &at);
    void copyResult();
    void openExplanation();
    void announce(const QString &line);
    void markResult();

    Ui::Form1 ui;
    QPixmap picture;
    double scale = 1;  // the form's growth with the desktop's text
    bool showPicture = true;
    QWidget announcer;
    // The fields as the last click read them, and whether it gave a line.
    InputEdits inputEdits{};  // ui's fields in the order a click reads them
    // The last click, for its explanation and copy.
    std::optional<ClickRecord> lastClick;
    // Made on first use: a start does not pay for it.
    QPointer<ExplanationWindow> explanation;
};
