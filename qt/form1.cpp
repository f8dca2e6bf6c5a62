#include "qt/form1.h"

#include "calculation/calculation_error.h"
#include "form/fields.h"
#include "form/form1_table.h"
#include "form/result_fit.h"
#include "form/text_scale.h"
#include "form/texts.h"
#include "qt/accessibility.h"
#include "qt/calculate_command.h"
#include "qt/explanation_window.h"
#include "qt/failure_display.h"
#include "qt/system_colours.h"
#include "qt/text_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionFrame>

#include <new>

namespace {

// An image of the program's own, read in the format it is known to have.
// Left to guess, the reader would ask every image plugin installed (GIF,
// ICO, SVG, …) whether it reads the file, loading each of them before the
// window's first paint.
QPixmap ownImage(const QString &path, const char *format)
{
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace

Form1::Form1(QWidget *parent)
    : QWidget(parent), picture(ownImage(QStringLiteral(":/background.jpg"), "jpeg"))
{
    installAccessibility();
    markAsAnnouncer(announcer);

    ui.setupUi(this);
    // The desktop draws the icon at its own sizes: each rendered from the
    // drawing, with alpha, rather than the form's 256-colour image scaled.
    QIcon icon;
    for (const QFileInfo &file : QDir(QStringLiteral(":/icons")).entryInfoList())
        icon.addPixmap(ownImage(file.filePath(), "png"));
    setWindowIcon(icon);
    for (std::size_t n = 0; n < inputFields.size(); ++n)
        inputEdits[n] = findChild<QLineEdit *>(QString::fromLatin1(inputFields[n].name));
    applyTextSize();
    applyColours();
    setAutoFillBackground(true);

    // Seen by nobody: it shows, one pixel and transparent, only to carry a
    // new result line to a screen reader.
    announcer.setParent(this);
    announcer.setGeometry(0, 0, 1, 1);
    announcer.setAttribute(Qt::WA_TransparentForMouseEvents);
    announcer.setFocusPolicy(Qt::NoFocus);
    announcer.hide();

    connect(ui.Command1, &QPushButton::clicked, this, &Form1::calculate);
    ui.Command1->installEventFilter(this);
    ui.Text4->installEventFilter(this);
    // An announced result belongs to the fields as they were at the click.
    for (const InputField &input : inputFields) {
        if (auto *field = findChild<QLineEdit *>(QString::fromLatin1(input.name)))
            connect(field, &QLineEdit::textChanged, this, [this] {
                announce(QString());
                markResult();
            });
    }
}

// The form grows with the desktop's interface font (the application font,
// which the desktop's theme sets) and keeps its design at the default size.
void Form1::applyTextSize()
{
    const QFont font = QApplication::font();
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / logicalDpiY();
    scale = textScale(points);
    for (const ControlSpec &c : form1.controls) {
        auto *widget = findChild<QWidget *>(QString::fromLatin1(c.name));
        const ScaledRect r = scaledRect(c.left, c.top, c.width, c.height, scale);
        widget->setGeometry(r.left, r.top, r.width, r.height);
        if (c.font) {
            // Whole pixels, rounded down: a face's ascent and advances
            // round up with its size, and the label's box must still hold
            // them.
            QFont own = widget->font();
            if (scale == 1)
                own.setPointSize(c.font->pointSize);
            else
                own.setPixelSize(static_cast<int>(c.font->pointSize * logicalDpiY() / 72.0 * scale));
            widget->setFont(own);
        }
    }
    resize(scaledCoordinate(form1.width, scale), scaledCoordinate(form1.height, scale));
    update();
}

void Form1::applyColours()
{
    // The window and the notice line share one colour; the other labels are
    // transparent over the picture. Fields and the button keep the system's
    // palette, readable in any scheme.
    // Qt 6.4 says nothing of high contrast; the shared rule tells it by the
    // palette's own window and text colours.
    const QPalette desktop = QApplication::palette(this);
    const FormColours colours = formColours(captionTextColour(), toRgb(desktop.color(QPalette::WindowText)),
                                            DesktopScheme{toRgb(desktop.color(QPalette::Window))});
    showPicture = colours.picture;
    QPalette palette = desktop;
    palette.setColor(QPalette::Window, toQColor(colours.window));
    palette.setColor(QPalette::WindowText, toQColor(colours.labelText));
    setPalette(palette);

    // The disabled result field keeps the style's grey only while it reads.
    QLineEdit &result = *ui.Text4;
    QPalette resultPalette = QApplication::palette(&result);
    const Rgb grey = toRgb(resultPalette.color(QPalette::Disabled, QPalette::Text));
    const Rgb field = toRgb(resultPalette.color(QPalette::Disabled, QPalette::Base));
    resultPalette.setColor(QPalette::Disabled, QPalette::Text, toQColor(resultTextColour(grey, field)));
    result.setPalette(resultPalette);
    update();
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.Text4 && event->type() == QEvent::Paint && !ui.Text4->text().isEmpty()) {
        paintResult();
        return true;
    }
    // A focused push button takes Enter as a press, as players expect from
    // other programs; Qt's own takes only Space unless it is a default
    // button, which this one is not (Enter in a field runs nothing).
    if (watched == ui.Command1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keyboard's menu key and Shift+F10 open the window's menu there.
        if (key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
            showMenu(ui.Command1->mapToGlobal(QPoint(0, ui.Command1->height())));
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            if (!key->isAutoRepeat())
                ui.Command1->animateClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::changeEvent(QEvent *event)
{
    // The desktop switched its colour scheme while the window was open.
    if (event->type() == QEvent::ApplicationPaletteChange)
        applyColours();
    // ... or its interface font.
    if (event->type() == QEvent::ApplicationFontChange)
        applyTextSize();
    QWidget::changeEvent(event);
}

void Form1::paintEvent(QPaintEvent *)
{
    // Once, at its natural size grown with the text; the window is shorter
    // than the picture.
    // Left out under high contrast: the window is the desktop's colour.
    if (!showPicture)
        return;
    QPainter painter(this);
    if (scale == 1) {
        painter.drawPixmap(0, 0, picture);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(0, 0, scaledCoordinate(picture.width(), scale), scaledCoordinate(picture.height(), scale)),
                       picture);
}

// The result field draws its line whole: smaller where it is wider than
// the field, down to the shared floor, and only past that cut, with a mark.
// The rest of the field is the style's own disabled line edit.
void Form1::paintResult()
{
    QLineEdit &field = *ui.Text4;
    QPainter painter(&field);
    QStyleOptionFrame frame;
    frame.initFrom(&field);
    frame.rect = field.rect();
    frame.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &field);
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    field.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, &field);

    // QLineEdit keeps two pixels clear at the sides and one above and below.
    const QRect room = field.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &field)
                           .marginsRemoved(field.textMargins())
                           .adjusted(2, 1, -2, -1);
    const QString line = field.text();
    QFont font = field.font();
    const auto widthAt = [&](int size) {
        font.setPixelSize(size);
        return QFontMetricsF(font).horizontalAdvance(line);
    };
    const ResultFit fit = fitResultLine(widthAt, room.width(), QFontInfo(field.font()).pixelSize(),
                                        scaledCoordinate(resultFloorSize, scale));
    font.setPixelSize(fit.size);
    painter.setFont(font);
    painter.setPen(field.palette().color(QPalette::Disabled, QPalette::Text));
    const QString shown = fit.cut ? QFontMetrics(font).elidedText(line, Qt::ElideRight, room.width()) : line;
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void Form1::contextMenuEvent(QContextMenuEvent *event)
{
    // Right clicks on the labels, the picture, the background and the
    // disabled result field come here; the input fields keep their own menu.
    showMenu(event->globalPos());
}

void Form1::showMenu(const QPoint &at)
{
    QMenu menu(this);
    QAction *copy = menu.addAction(QString::fromUtf8(explanation_words::copyResult), this, &Form1::copyResult);
    copy->setEnabled(lastClick && lastClick->succeeded());
    menu.addAction(QString::fromUtf8(explanation_words::openExplanation), this, &Form1::openExplanation);
    menu.exec(at);
}

void Form1::copyResult()
{
    if (!lastClick || !lastClick->succeeded())
        return;
    // The health counts only where the player sees it: in an explanation
    // window that is open.
    const QString health = explanation && explanation->isVisible() ? explanation->health() : QString();
    const std::string copied = lastClick->copy(utf16View(health), pageAddress());
    QGuiApplication::clipboard()->setText(QString::fromStdString(copied));
}

void Form1::openExplanation()
{
    if (!explanation) {
        explanation = new ExplanationWindow(this);
        explanation->showClick(lastClick ? &*lastClick : nullptr);
        explanation->placeBeside(*this);
    }
    explanation->show();
    explanation->raise();
    explanation->activateWindow();
}

void Form1::closeEvent(QCloseEvent *event)
{
    if (explanation)
        explanation->close();
    QWidget::closeEvent(event);
}

void Form1::calculate()
{
    // Whatever fails, the program and every field the player typed stay.
    QString failure;
    try {
        lastClick = CalculateCommand(inputEdits, *ui.Text4);
        if (!lastClick->succeeded())
            failure = QString::fromStdString(lastClick->line());
    } catch (const std::bad_alloc &) {
        lastClick.reset();
        failure = QString::fromUtf8(outOfMemoryMessage);
    }
    // A failed click leaves no earlier result to be read as its own, in the
    // field or by a screen reader: the program goes on after a failure, and
    // the old line would answer the new values.
    if (!failure.isEmpty()) {
        ui.Text4->clear();
        ui.Text4->setToolTip(QString());
    }
    announce(failure.isEmpty() ? ui.Text4->text() : QString());
    markResult();
    // Explained only where a window shows it.
    if (explanation)
        explanation->showClick(lastClick ? &*lastClick : nullptr);
    if (!failure.isEmpty())
        showFailure(this, failure);
}

// A line whose fields have changed since its click stays for the player to
// compare, marked as an earlier result: in italics, and with the note in
// its tool tip and its description, which a screen reader reads.
void Form1::markResult()
{
    QLineEdit &result = *ui.Text4;
    const bool stale = lastClick && !result.text().isEmpty() && !answersFields(*lastClick, inputEdits);
    if (result.font().italic() == stale)
        return;
    QFont font = result.font();
    font.setItalic(stale);
    result.setFont(font);
    const QString note = QString::fromStdString(staleResultNote());
    result.setToolTip(stale ? result.text() + '\n' + note : result.text());
    result.setAccessibleDescription(stale ? note : QString());
}

void Form1::announce(const QString &line)
{
    // The focus stays on the button: its description is what a screen
    // reader reads there later. The notification, shown anew, is spoken now.
    if (line.isEmpty() && announcer.isHidden())
        return;  // nothing announced to take back, as on every keystroke
    ui.Command1->setAccessibleDescription(line);
    announcer.hide();
    announcer.setAccessibleName(line);
    if (!line.isEmpty())
        announcer.show();
}
