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
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::StrongFocus);
    return label;
}

void setRow(QLabel *label, const ExplanationRow &row)
{
    const QString shown = row.formula.empty() ? text(row.value) : text(row.formula) + " = " + text(row.value);
    label->setText(shown);
    label->setAccessibleName(text(row.label) + "：" + shown);
}

}  // namespace

ArmorChart::ArmorChart(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(360, 200);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ArmorChart::setPoints(std::vector<ChartPoint> newPoints, double newCurrent, QString label)
{
    points = std::move(newPoints);
    current = newCurrent;
    currentLabel = std::move(label);
    update();
}

ChartFrame ArmorChart::frame() const
{
    const QFontMetricsF metrics(font());
    const auto advance = [&metrics](std::string_view utf8) { return metrics.horizontalAdvance(text(utf8)); };
    return chartFrame(points, current, currentLabel.toStdString(),
                      {static_cast<double>(width()), static_cast<double>(height()), metrics.height(),
                       textScale(font().pointSizeF()), advance});
}

void ArmorChart::paintEvent(QPaintEvent *)
{
    if (points.empty())
        return;
    const ChartFrame f = frame();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::WindowText);
    const double line = QFontMetricsF(font()).height();
    const auto write = [&](double left, double top, double width, Qt::Alignment align, const std::string &label) {
        painter.drawText(QRectF(left, top, width, line), align | Qt::AlignTop | Qt::TextDontClip, text(label));
    };

    painter.setPen(QPen(ink, f.axisWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(f.left, f.bottom), QPointF(f.right, f.bottom));
    painter.drawLine(QPointF(f.left, f.bottom), QPointF(f.left, f.top));
    for (const ChartTick &t : f.yTicks) {
        painter.drawLine(QPointF(f.left - 3 * f.axisWidth, t.at), QPointF(f.left, t.at));
        write(0, t.at - line / 2, f.left - 6 * f.axisWidth, Qt::AlignRight, t.label);
    }
    for (const ChartTick &t : f.xTicks) {
        painter.drawLine(QPointF(t.at, f.bottom), QPointF(t.at, f.bottom + 3 * f.axisWidth));
        write(t.at - width(), f.xLabelsTop, 2 * width(), Qt::AlignHCenter, t.label);
    }
    write(f.left, f.xTitleTop, f.right - f.left, Qt::AlignHCenter, f.xTitle);
    write(0, 0, width(), Qt::AlignLeft, f.yTitle);

    for (const bool highest : {true, false}) {
        QPainterPath path;
        for (const auto &run : highest ? f.highest : f.lowest) {
            path.moveTo(run.front().x, run.front().y);
            for (const ChartPixel &p : run)
                path.lineTo(p.x, p.y);
        }
        QPen pen(ink, f.lineWidth, Qt::SolidLine, Qt::FlatCap);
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
    setWindowTitle(text(words::windowTitlePrefix) + mainWindow->windowTitle());
    // Closing the calculator ends the program, this window or not.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    auto *heading = new QLabel(text(words::heading), content);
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
    // writes past its buffer when wrapped rows are laid out again.
    rowsBox = new QWidget(content);
    auto *rowsForm = new QFormLayout(rowsBox);
    rowsForm->setContentsMargins(0, 0, 0, 0);
    for (std::string_view label : words::rowLabels) {
        auto *value = readableLabel(rowsBox);
        // The value names itself with its caption (setRow): a buddy would
        // have the caption read twice.
        rowsForm->addRow(new QLabel(text(label), rowsBox), value);
        rows.push_back(value);
    }
    column->addWidget(rowsBox);
    readings = readableLabel(content);
    rangeNote = readableLabel(content);
    column->addWidget(readings);
    column->addWidget(rangeNote);

    auto *healthRow = new QFormLayout;
    healthField = new QLineEdit(content);
    healthField->setAccessibleName(text(words::healthLabel).chopped(1));
    auto *healthLabel = new QLabel(text(words::healthLabel), content);
    healthLabel->setBuddy(healthField);
    healthRow->addRow(healthLabel, healthField);
    effectiveBox = new QWidget(content);
    effective = readableLabel(effectiveBox);
    auto *effectiveLabel = new QLabel(text(words::effectiveHealth), effectiveBox);
    column->addLayout(healthRow);
    healthNote = readableLabel(content);
    hits = readableLabel(content);
    column->addWidget(healthNote);
    column->addWidget(hits);
    auto *effectiveRow = new QFormLayout(effectiveBox);
    effectiveRow->setContentsMargins(0, 0, 0, 0);
    effectiveRow->addRow(effectiveLabel, effective);
    column->addWidget(effectiveBox);

    tableCaption = new QLabel(text(words::tableCaption), content);
    tableCaption->setFont(bold);
    table = new QTableWidget(0, 3, content);
    table->setAccessibleName(text(words::tableCaption));
    table->setHorizontalHeaderLabels({text(words::tableColumns[0]), text(words::tableColumns[1]),
                                      text(words::tableColumns[2])});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    tableCaption->setBuddy(table);
    column->addWidget(tableCaption);
    column->addWidget(table);

    chart = new ArmorChart(content);
    chart->setAccessibleName(text(words::chartTitle));
    chart->setAccessibleDescription(text(words::chartNote));
    chartNote = new QLabel(content);
    chartNote->setWordWrap(true);
    chartNote->setText("── " + text(words::highest) + "　- - " + text(words::lowest) + "。" + text(words::chartNote));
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

    connect(healthField, &QLineEdit::textChanged, this, [this] {
        showHealth();
        announce(hits->text());
    });
    resize(720, 640);
    showClick(std::nullopt);
}

QString ExplanationWindow::health() const { return healthField->text(); }

void ExplanationWindow::showClick(const std::optional<ClickExplanation> &shown)
{
    click = shown;
    const bool explained = click && !click->failed;
    explains->setText(click ? text(click->explains) : text(words::nothingYet));
    failure->setText(click ? text(click->failure) : QString());
    failure->setVisible(click && click->failed);
    for (int i = 0; i < rows.size(); ++i) {
        if (explained) {
            setRow(rows[i], click->rows[static_cast<std::size_t>(i)]);
        } else {
            rows[i]->clear();
            rows[i]->setAccessibleName(QString());
        }
    }
    rowsBox->setVisible(explained);
    QStringList notes;
    if (click) {
        for (const std::string &r : click->readings)
            notes << text(r);
    }
    readings->setText(notes.join('\n'));
    readings->setVisible(!notes.isEmpty());
    rangeNote->setText(explained ? text(click->rangeNote) : QString());
    rangeNote->setVisible(!rangeNote->text().isEmpty());

    const std::vector<ArmorRowText> empty;
    const std::vector<ArmorRowText> &armorRows = click ? click->table : empty;
    table->setRowCount(static_cast<int>(armorRows.size()));
    QString currentArmor;
    for (int r = 0; r < table->rowCount(); ++r) {
        const ArmorRowText &row = armorRows[static_cast<std::size_t>(r)];
        const std::string_view cells[] = {row.armor, row.reduction, row.damage};
        for (int c = 0; c < 3; ++c) {
            auto *item = new QTableWidgetItem(text(cells[c]));
            QFont font = item->font();
            font.setBold(row.current);
            item->setFont(font);
            table->setItem(r, c, item);
        }
        if (row.current)
            currentArmor = text(words::tableColumns[0]) + " " + text(row.armor);
    }
    tableCaption->setVisible(!armorRows.empty());
    table->setVisible(!armorRows.empty());
    chart->setPoints(click ? click->chart : std::vector<ChartPoint>{}, click ? click->currentArmor : 0, currentArmor);
    chart->setVisible(click && !click->chart.empty());
    chartNote->setVisible(chart->isVisibleTo(this));
    showHealth();
}

void ExplanationWindow::showHealth()
{
    const QString typed = healthField->text();
    const HealthText h = click ? explainHealth(*click, utf16View(typed)) : HealthText{};
    hits->setText(text(h.hits));
    hits->setVisible(!h.hits.empty());
    healthNote->setText(text(h.note));
    healthNote->setVisible(!h.note.empty());
    if (h.effective.value.empty()) {
        effective->clear();
        effective->setAccessibleName(QString());
    }
    else
        setRow(effective, h.effective);
    effectiveBox->setVisible(!h.effective.value.empty());
}

void ExplanationWindow::announce(const QString &line)
{
    announcer->hide();
    announcer->setAccessibleName(line);
    if (!line.isEmpty())
        announcer->show();
}
