/*
 * Shows how a click's result came about, in a scrolling window of read-only, Tab-reachable labels,
 * a table of armor rows, a chart and a health field, all filled from explanationView. showClick
 * rebuilds everything from a ClickRecord, or from none, and ends in showHealth, which redraws only
 * the parts that depend on the health. Typing a health runs showHealth alone and announces the new
 * hits line. ArmorChart keeps its points, current armor and label, and paints from chartFrame,
 * which places each line and label at the widget's size and font.
 */
#include "qt/explanation_window.h"

#include "qt/accessibility.h"
#include "qt/text_view.h"

#include "form/text_scale.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

namespace words = explanation_words;

QString text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// A text that Tab reaches, shows its caret in and a screen reader reads
// whole, with what it is.
QLabel *readableLabel(QWidget *parent)
{
    // Plain text format shows a typed '<' or '&' as itself; StrongFocus lets Tab and a click reach
    // the label.
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::StrongFocus);
    return label;
}

// The window and its chart as designed for the desktop's default text; both
// grow with it as the calculator does.
constexpr QSize designedWindow(720, 640);
constexpr QSize designedChart(360, 200);

QSize grown(QSize designed, const QFont &font)
{
    // The scale never drops below 1: a 12-point font gives 12 / 9 ≈ 1.333, which turns the 720 ×
    // 640 window into 960 × 853.
    const double scale = textScale(font.pointSizeF());
    return {scaledCoordinate(designed.width(), scale), scaledCoordinate(designed.height(), scale)};
}

}  // namespace

ArmorChart::ArmorChart(QWidget *parent) : QWidget(parent)
{
    // The minimum is the unscaled design and sizeHint the grown one; the fixed vertical policy
    // keeps the height at the hint while the width follows the window.
    setMinimumSize(designedChart);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ArmorChart::sizeHint() const { return grown(designedChart, font()); }

void ArmorChart::setPoints(std::vector<ChartPoint> newPoints, double newCurrent, QString label)
{
    points = std::move(newPoints);
    current = newCurrent;
    currentLabel = std::move(label);
    // Only schedules a repaint; paintEvent then lays out the new data through frame().
    update();
}

ChartFrame ArmorChart::frame() const
{
    const QFontMetricsF metrics(font());
    const auto advance = [&metrics](std::string_view utf8) { return metrics.horizontalAdvance(text(utf8)); };
    // Measures with the chart's own font, so labels are placed by the widths they are drawn at;
    // toStdString hands the label over as UTF-8.
    return chartFrame(points, current, currentLabel.toStdString(),
                      {static_cast<double>(width()), static_cast<double>(height()), metrics.height(),
                       textScale(font().pointSizeF()), advance});
}

void ArmorChart::paintEvent(QPaintEvent *)
{
    // Without points nothing is drawn, not even the axes.
    if (points.empty())
        return;
    const ChartFrame f = frame();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::WindowText);
    const double line = QFontMetricsF(font()).height();
    // Each label box is one line tall and top-aligned; TextDontClip lets a label wider than its
    // box still draw whole.
    const auto write = [&](double left, double top, double width, Qt::Alignment align, const std::string &label) {
        painter.drawText(QRectF(left, top, width, line), align | Qt::AlignTop | Qt::TextDontClip, text(label));
    };

    painter.setPen(QPen(ink, f.axisWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(f.left, f.bottom), QPointF(f.right, f.bottom));
    painter.drawLine(QPointF(f.left, f.bottom), QPointF(f.left, f.top));
    if (f.zero)
        painter.drawLine(QPointF(f.left, *f.zero), QPointF(f.right, *f.zero));
    for (const ChartTick &t : f.yTicks) {
        // Ticks reach three axis widths outside the axis; y labels are right-aligned to end six
        // axis widths left of it.
        painter.drawLine(QPointF(f.left - 3 * f.axisWidth, t.at), QPointF(f.left, t.at));
        write(0, t.at - line / 2, f.left - 6 * f.axisWidth, Qt::AlignRight, t.label);
    }
    for (const ChartTick &t : f.xTicks) {
        painter.drawLine(QPointF(t.at, f.bottom), QPointF(t.at, f.bottom + 3 * f.axisWidth));
        // A box twice the widget's width, centred on the tick, centres a label of any width under
        // it without clipping.
        write(t.at - width(), f.xLabelsTop, 2 * width(), Qt::AlignHCenter, t.label);
    }
    write(f.left, f.xTitleTop, f.right - f.left, Qt::AlignHCenter, f.xTitle);
    write(0, 0, width(), Qt::AlignLeft, f.yTitle);

    // Two passes: the highest values solid, the lowest dashed. Each run opens its own subpath with
    // moveTo, so the gaps between runs stay open.
    for (const bool highest : {true, false}) {
        QPainterPath path;
        for (const auto &run : highest ? f.highest : f.lowest) {
            path.moveTo(run.front().x, run.front().y);
            for (const ChartPixel &p : run)
                path.lineTo(p.x, p.y);
        }
        QPen pen(ink, f.lineWidth, Qt::SolidLine, Qt::FlatCap);
        // Qt counts dash patterns in pen widths, so pixel lengths are divided by the line width: a
        // 6-pixel dash at width 2 becomes 3.
        if (!highest)
            pen.setDashPattern({f.dash / f.lineWidth, f.gap / f.lineWidth});
        painter.setPen(pen);
        painter.drawPath(path);
    }
    QPen dotted(ink, f.axisWidth, Qt::DotLine, Qt::FlatCap);
    painter.setPen(dotted);
    painter.drawLine(QPointF(f.marker, f.top), QPointF(f.marker, f.bottom));
    painter.setPen(ink);
    write(f.markerLabelLeft, 0, width() - f.markerLabelLeft, Qt::AlignLeft, f.markerLabel);
}

ExplanationWindow::ExplanationWindow(QWidget *mainWindow) : QDialog(mainWindow)
{
    // The calculator's title is read once here, so a later change to it does not reach this
    // window.
    setWindowTitle(text(words::windowTitlePrefix) + mainWindow->windowTitle());
    // Closing the calculator ends the program, this window or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    // With no click and no health, the view still carries the texts that never change: the
    // heading, the captions and the column names.
    const ExplanationView fixed = explanationView(nullptr, {});

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    auto *heading = new QLabel(text(fixed.heading), content);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    heading->setFont(bold);
    column->addWidget(heading);

    explains = readableLabel(content);
    failure = readableLabel(content);
    column->addWidget(explains);
    column->addWidget(failure);

    // Rows are hidden by their box: Qt 6.4's QFormLayout::setRowVisible
    // writes past its buffer when wrapped rows are laid out again. They are
    // made as the view has them.
    rowsBox = new QWidget(content);
    rowsForm = new QFormLayout(rowsBox);
    rowsForm->setContentsMargins(0, 0, 0, 0);
    column->addWidget(rowsBox);
    readings = readableLabel(content);
    rangeNote = readableLabel(content);
    column->addWidget(readings);
    column->addWidget(rangeNote);

    auto *healthRow = new QFormLayout;
    healthField = new QLineEdit(content);
    healthField->setAccessibleName(text(fixed.healthName));
    auto *healthLabel = new QLabel(text(fixed.healthLabel), content);
    healthLabel->setBuddy(healthField);
    healthRow->addRow(healthLabel, healthField);
    effectiveBox = new QWidget(content);
    effective = readableLabel(effectiveBox);
    effectiveLabel = new QLabel(effectiveBox);
    column->addLayout(healthRow);
    healthNote = readableLabel(content);
    hits = readableLabel(content);
    column->addWidget(healthNote);
    column->addWidget(hits);
    // The effective row sits in its own box, so one setVisible call in showHealth hides its
    // caption and value together.
    auto *effectiveRow = new QFormLayout(effectiveBox);
    effectiveRow->setContentsMargins(0, 0, 0, 0);
    effectiveRow->addRow(effectiveLabel, effective);
    column->addWidget(effectiveBox);

    tableCaption = new QLabel(text(fixed.tableCaption), content);
    tableCaption->setFont(bold);
    table = new QTableWidget(0, static_cast<int>(fixed.tableColumns.size()), content);
    table->setAccessibleName(text(fixed.tableCaption));
    QStringList columns;
    for (const std::string &c : fixed.tableColumns)
        columns << text(c);
    table->setHorizontalHeaderLabels(columns);
    table->verticalHeader()->hide();
    // Rows as tall as their text, not the style's default; the table's own
    // height follows from them.
    table->verticalHeader()->setMinimumSectionSize(1);
    // Each row is one line of text plus 6 pixels; the minimum of 1 lets this go below the style's
    // own floor.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().lineSpacing() + 6);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // With columns sized to their contents and no vertical scroll bar, the height set in showClick
    // shows every row.
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    // One Tab stop: the arrows move inside it, Tab goes on past it.
    table->setTabKeyNavigation(false);
    tableCaption->setBuddy(table);
    column->addWidget(tableCaption);
    column->addWidget(table);

    chart = new ArmorChart(content);
    // The chart is painted, so its name and description are all a screen reader has of it.
    chart->setAccessibleName(text(fixed.chartTitle));
    chart->setAccessibleDescription(text(words::chartNote));
    chartNote = new QLabel(text(fixed.chartNote), content);
    chartNote->setWordWrap(true);
    column->addWidget(chart);
    column->addWidget(chartNote);
    column->addStretch();

    auto *scroll = new QScrollArea(this);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    // Seen by nobody: it shows, one pixel and transparent, only to carry a
    // new hits line to a screen reader.
    announcer = new QWidget(this);
    markAsAnnouncer(*announcer);
    announcer->setGeometry(0, 0, 1, 1);
    announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
    announcer->setFocusPolicy(Qt::NoFocus);
    announcer->hide();

    // showHealth must run first: announce reads the hits label, which holds the previous line
    // until then.
    connect(healthField, &QLineEdit::textChanged, this, [this] {
        showHealth();
        announce(hits->text());
    });
    resize(grown(designedWindow, font()));
    showClick(nullptr);
}

void ExplanationWindow::placeBeside(const QWidget &calculator)
{
    const QRect area = calculator.screen()->availableGeometry();
    const QRect beside = calculator.frameGeometry();
    // The title bar and borders, as the calculator has them.
    const QSize frame = beside.size() - calculator.size();
    // The window is capped so that, with the calculator's frame around it, it fits the available
    // area.
    const QSize size = grown(designedWindow, font()).boundedTo(area.size() - frame);
    resize(size);
    const int outerWidth = size.width() + frame.width();
    const int outerHeight = size.height() + frame.height();
    // Right of the calculator, else left of it, else as far right as fits.
    int x = beside.right() + 1;
    // QRect's right() is inclusive, hence the +1 and -1. With an area from 0 to 1919, a calculator
    // spanning 1000 to 1799 and an outer width of 980, the window would end at 2779 on the right,
    // so it goes to the left at 20.
    if (x + outerWidth - 1 > area.right())
        x = beside.left() - outerWidth;
    if (x < area.left())
        x = area.right() + 1 - outerWidth;
    // The top follows the calculator but stays inside the area; the max keeps the upper bound from
    // falling below the lower one, as std::clamp requires, when the window is taller than the
    // area.
    const int y = std::clamp(beside.top(), area.top(), std::max(area.top(), area.bottom() + 1 - outerHeight));
    move(x, y);
}

QString ExplanationWindow::health() const { return healthField->text(); }

void ExplanationWindow::showClick(const ClickRecord *shown)
{
    // The optional holds its own explanation, so later health edits can redraw without the record
    // passed in.
    click = shown ? std::optional(shown->explanation()) : std::nullopt;
    const ExplanationView view = explanationView(click ? &*click : nullptr, utf16View(healthField->text()));
    explains->setText(text(view.explains));
    failure->setText(text(view.failure));
    failure->setVisible(!view.failure.empty());
    // After a failed click the player lands on what went wrong.
    if (!view.failure.empty())
        failure->setFocus(Qt::OtherFocusReason);

    // As many rows as the view has, each named by its caption and text.
    if (rows.size() != static_cast<qsizetype>(view.steps.size())) {
        while (rowsForm->rowCount() > 0)
            rowsForm->removeRow(0);
        rows.clear();
        captions.clear();
        for (std::size_t i = 0; i < view.steps.size(); ++i) {
            auto *caption = new QLabel(rowsBox);
            auto *value = readableLabel(rowsBox);
            // The value names itself with its caption: a buddy would have
            // the caption read twice.
            rowsForm->addRow(caption, value);
            captions.push_back(caption);
            rows.push_back(value);
        }
        // Made after the rest, they are put in their place in Tab order,
        // where a screen reader reads them too.
        QWidget *before = failure;
        for (QLabel *row : rows) {
            setTabOrder(before, row);
            before = row;
        }
        setTabOrder(before, readings);
    }
    // The value label's accessible name is the spoken form, which names itself with its caption.
    for (std::size_t i = 0; i < view.steps.size(); ++i) {
        captions[static_cast<qsizetype>(i)]->setText(text(view.steps[i].caption));
        rows[static_cast<qsizetype>(i)]->setText(text(view.steps[i].text));
        rows[static_cast<qsizetype>(i)]->setAccessibleName(text(view.steps[i].spoken));
    }
    rowsBox->setVisible(!view.steps.empty());
    QStringList notes;
    for (const std::string &r : view.readings)
        notes << text(r);
    readings->setText(notes.join('\n'));
    readings->setVisible(!notes.isEmpty());
    rangeNote->setText(text(view.rangeNote));
    rangeNote->setVisible(!view.rangeNote.empty());

    // Shrinking the table drops the extra rows; every cell gets a new item, which the table takes
    // over, in bold on the current armor's row.
    table->setRowCount(static_cast<int>(view.table.size()));
    for (int r = 0; r < table->rowCount(); ++r) {
        const ArmorRowText &row = view.table[static_cast<std::size_t>(r)];
        const auto cells = armorCells(row);
        for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
            auto *item = new QTableWidgetItem(text(cells[static_cast<std::size_t>(c)]));
            QFont font = item->font();
            font.setBold(row.current);
            item->setFont(font);
            table->setItem(r, c, item);
        }
    }
    // The whole table shows, with no blank under its last row.
    table->setFixedHeight(table->horizontalHeader()->sizeHint().height() + table->verticalHeader()->length()
                          + 2 * table->frameWidth());
    tableCaption->setVisible(!view.table.empty());
    table->setVisible(!view.table.empty());
    // Without a click the chart gets no points and so paints nothing; its visibility follows
    // view.chart alone.
    chart->setPoints(click ? click->chart : std::vector<ChartPoint>{}, click ? click->currentArmor : 0,
                     text(view.currentArmorLabel));
    chart->setVisible(view.chart);
    chartNote->setText(text(view.chartNote));
    chartNote->setVisible(view.chart);
    // Runs last, so the health parts follow the click just shown.
    showHealth();
}

void ExplanationWindow::showHealth()
{
    ExplanationView view;
    showHealthOf(view, click ? &*click : nullptr, utf16View(healthField->text()));
    hits->setText(text(view.hits));
    hits->setVisible(!view.hits.empty());
    healthNote->setText(text(view.healthNote));
    healthNote->setVisible(!view.healthNote.empty());
    // With no effective value, the caption, value and spoken name are emptied and the box is
    // hidden.
    effectiveLabel->setText(view.effective ? text(view.effective->caption) : QString());
    effective->setText(view.effective ? text(view.effective->text) : QString());
    effective->setAccessibleName(view.effective ? text(view.effective->spoken) : QString());
    effectiveBox->setVisible(view.effective.has_value());
}

void ExplanationWindow::announce(const QString &line)
{
    // Hidden first so that each line, even a repeated one, appears anew and is spoken; an empty
    // line leaves the notification hidden.
    announcer->hide();
    announcer->setAccessibleName(line);
    if (!line.isEmpty())
        announcer->show();
}
