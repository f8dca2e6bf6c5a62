#pragma once

#include "form/chart_frame.h"
#include "form/click_record.h"
#include "form/explanation_view.h"

#include <QDialog>
#include <QVector>

#include <optional>

class QFormLayout;
class QLabel;
class QLineEdit;
class QTableWidget;

// The damage range drawn against armor: the highest as a solid line, the
// lowest dashed, both in the palette's text colour so they read in any
// scheme; a failed point is a gap; the current armor is marked.
class ArmorChart : public QWidget {
    Q_OBJECT

public:
    explicit ArmorChart(QWidget *parent = nullptr);

    void setPoints(std::vector<ChartPoint> points, double current, QString currentLabel);
    // As tall as its text asks for: the design's height grown with the font.
    QSize sizeHint() const override;
    // What it draws at its present size and font.
    ChartFrame frame() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<ChartPoint> points;
    double current = 0;
    QString currentLabel;
};

// The explanation window: the last click of the main window explained, with
// the same words as the page. Modeless; Escape closes it. It remembers nothing: each
// click replaces what it shows, and a failed click shows the failure.
class ExplanationWindow : public QDialog {
    Q_OBJECT

public:
    explicit ExplanationWindow(QWidget *mainWindow);

    // The click to explain; none before the first.
    void showClick(const ClickRecord *click);
    // Sizes the window for its text, within the work area of the
    // calculator's screen, and places it beside the calculator, not over it.
    void placeBeside(const QWidget &calculator);
    QString health() const;

private:
    void showHealth();
    void announce(const QString &line);

    std::optional<ClickExplanation> click;
    QLabel *explains;
    QLabel *failure;
    QWidget *rowsBox;
    QFormLayout *rowsForm;
    QVector<QLabel *> captions, rows;
    QLabel *readings;
    QLabel *rangeNote;
    QLineEdit *healthField;
    QLabel *healthNote;
    QLabel *hits;
    QWidget *effectiveBox;
    QLabel *effectiveLabel;
    QLabel *effective;
    QLabel *tableCaption;
    QTableWidget *table;
    ArmorChart *chart;
    QLabel *chartNote;
    QWidget *announcer;
};
