#include "form/click_record.h"
#include "form/colours.h"
#include "form/texts.h"
#include "form/fields.h"
#include "form/form1_table.h"
#include "form/text_scale.h"
#include "qt/form1.h"
#include "qt/text_view.h"
#include "qt/system_colours.h"
#include "tests/qt/form_fixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <memory>

namespace {

QString line(const char *utf8) { return QString::fromUtf8(utf8); }

QString qs(std::u16string_view text) { return toQString(text); }
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The form's controls as the generated table describes them.
template <typename Keep>
std::vector<const ControlSpec *> controlsWhere(Keep keep)
{
    std::vector<const ControlSpec *> found;
    for (const ControlSpec &c : form1.controls)
        if (keep(c))
            found.push_back(&c);
    return found;
}
// The labels that name a field, with it.
std::vector<std::pair<const char *, const char *>> labelledFields()
{
    std::vector<std::pair<const char *, const char *>> pairs;
    for (const ControlSpec &c : form1.controls)
        if (!c.buddy.empty())
            pairs.emplace_back(c.name.data(), c.buddy.data());
    return pairs;
}
const auto textBoxes = [] { return controlsWhere([](const ControlSpec &c) { return c.kind == ControlKind::TextBox; }); };

double contrast(const QColor &a, const QColor &b) { return contrastRatio(toRgb(a), toRgb(b)); }

// Restores the application font however a test ends.
struct FontGuard {
    QFont saved = QApplication::font();
    ~FontGuard() { QApplication::setFont(saved); }
};

// Restores the application palette however a test ends.
struct PaletteGuard {
    QPalette saved = QApplication::palette();
    ~PaletteGuard() { QApplication::setPalette(saved); }
};

}  // namespace

class Form1Test : public FormFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void initialTexts_data();
    void initialTexts();
    void geometry_data();
    void geometry();
    void resizingMovesNothing();
    void fieldsAndButtonLieAboveLabels();
    void labelsAndColours();
    void pictureAtTopLeftCutAtTheBottom();
    void accessibleNames_data();
    void accessibleNames();
    void resultFieldIsDisabled();
    void fieldsHaveNoLengthLimitOfTheirOwn();
    void tabChain();
    void clickWritesTheLine();
    void resultMarkedOnceAFieldChanges();
    void failedClickShowsTheFailureAndKeepsEveryField_data();
    void failedClickShowsTheFailureAndKeepsEveryField();
    void enterAndEscapeRunNothing();
    void labelsReadableInEveryScheme_data();
    void labelsReadableInEveryScheme();
    void longResultShowsItsStart_data();
    void longResultShowsItsStart();
    void resultReadableInEveryScheme_data();
    void resultReadableInEveryScheme();
    void enterOnTheFocusedButtonPresses();
    void resultAnnouncedOnTheFocusedButton();
    void windowIsAnnouncedAsAWindow();
    void labelsAreTheirFieldsBuddies();
    void songFacesFitTheLabels();
    void highContrastTakesTheDesktopColours_data();
    void highContrastTakesTheDesktopColours();
    void iconAtEverySizeWithAlpha();
    void growsWithTheDesktopText_data();
    void growsWithTheDesktopText();

private:
    QStringList allFieldTexts() const;
    bool reopenUnder(const QPalette &scheme);
};

void Form1Test::init()
{
    QVERIFY(openForm());
}

void Form1Test::cleanup() { closeForm(); }

// Opens the window anew under the desktop colour scheme `scheme` (restore
// the application palette with a PaletteGuard).
bool Form1Test::reopenUnder(const QPalette &scheme)
{
    QApplication::setPalette(scheme);
    form = std::make_unique<Form1>();
    form->show();
    return QTest::qWaitForWindowExposed(form.get());
}

QStringList Form1Test::allFieldTexts() const
{
    QStringList texts;
    for (const ControlSpec *c : textBoxes())
        texts << control<QLineEdit>(c->name.data())->text();
    return texts;
}

void Form1Test::initialTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("title") << "Form1" << qs(form1.title);
    for (const ControlSpec &c : form1.controls)
        QTest::newRow(c.name.data()) << qs(c.name) << qs(c.text);
}

void Form1Test::initialTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QWidget *widget = name == "Form1" ? form.get() : control(qPrintable(name));
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        QCOMPARE(edit->text(), text);
    else if (auto *label = qobject_cast<QLabel *>(widget))
        QCOMPARE(label->text(), text);
    else if (auto *button = qobject_cast<QPushButton *>(widget))
        QCOMPARE(button->text(), text);
    else
        QCOMPARE(widget->windowTitle(), text);
}

void Form1Test::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    for (const ControlSpec &c : form1.controls)
        QTest::newRow(c.name.data()) << qs(c.name) << QRect(c.left, c.top, c.width, c.height);
}

void Form1Test::geometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QCOMPARE(control(qPrintable(name))->geometry(), rect);
}

void Form1Test::resizingMovesNothing()
{
    QCOMPARE(form->size(), QSize(form1.width, form1.height));
    QList<QRect> before;
    const auto children = form->findChildren<QWidget *>();
    for (QWidget *child : children)
        before << child->geometry();

    form->resize(1000, 400);
    QCOMPARE(form->size(), QSize(1000, 400));
    for (qsizetype i = 0; i < children.size(); ++i)
        QCOMPARE(children[i]->geometry(), before[i]);
}

void Form1Test::fieldsAndButtonLieAboveLabels()
{
    // Siblings stack in the order of children(): later ones are on top.
    const QObjectList order = form->children();
    const auto labels = form->findChildren<QLabel *>();
    int overlaps = 0;
    for (QWidget *front : form->findChildren<QWidget *>()) {
        if (qobject_cast<QLabel *>(front))
            continue;
        for (QLabel *label : labels) {
            if (!front->geometry().intersects(label->geometry()))
                continue;
            ++overlaps;
            QVERIFY2(order.indexOf(front) > order.indexOf(label),
                     qPrintable(front->objectName() + " is below " + label->objectName()));
        }
    }
    QVERIFY(overlaps > 0);
}

void Form1Test::labelsAndColours()
{
    QCOMPARE(form->palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(form->autoFillBackground());
    for (const ControlSpec *c : controlsWhere([](const ControlSpec &c) { return c.kind == ControlKind::Label; })) {
        auto *label = control<QLabel>(c->name.data());
        QCOMPARE(label->autoFillBackground(), c->opaque);
        if (!c->font) {
            QCOMPARE(label->font(), form->font());
            continue;
        }
        QCOMPARE(label->font().family(), qs(c->font->family));
        QCOMPARE(label->font().pointSize(), c->font->pointSize);
        QCOMPARE(label->font().weight(), QFont::Weight(c->font->weight));
        QCOMPARE(label->font().italic(), c->font->italic);
        QCOMPARE(label->font().underline(), c->font->underline);
        QCOMPARE(label->font().strikeOut(), c->font->strikeOut);
    }
    // The notice: one line, inside its own box.
    auto *notice = control<QLabel>(controlsWhere([](const ControlSpec &c) {
                                       return c.kind == ControlKind::Label && c.buddy.empty();
                                   }).front()->name.data());
    // One line, inside its own box.
    QVERIFY(!notice->wordWrap());
    QVERIFY2(notice->fontMetrics().horizontalAdvance(notice->text()) <= notice->width(),
             qPrintable(QString::number(notice->fontMetrics().horizontalAdvance(notice->text()))));
}

void Form1Test::pictureAtTopLeftCutAtTheBottom()
{
    const QImage picture(QStringLiteral(":/background.jpg"));
    QCOMPARE(picture.size(), QSize(200, 200));
    const QImage shown = form->grab().toImage();
    // Pixels clear of every control: the figure's helmet, the bottom row
    // of the window, and the background to the picture's right.
    for (const QPoint p : {QPoint(100, 40), QPoint(20, 177), QPoint(100, 177)})
        QCOMPARE(shown.pixelColor(p), picture.pixelColor(p));
    QCOMPARE(shown.pixelColor(QPoint(700, 170)), form->palette().color(QPalette::Window));
}

void Form1Test::accessibleNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessible");
    for (const ControlSpec &c : form1.controls) {
        if (c.kind == ControlKind::TextBox)
            QTest::newRow(c.name.data()) << qs(c.name) << qs(c.accessibleName);
        else if (c.kind == ControlKind::Button)
            QTest::newRow(c.name.data()) << qs(c.name) << qs(c.text);
    }
}

void Form1Test::accessibleNames()
{
    QFETCH(QString, name);
    QFETCH(QString, accessible);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control(qPrintable(name)));
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), accessible);
}

void Form1Test::resultFieldIsDisabled()
{
    auto *result = control<QLineEdit>("Text4");
    QVERIFY(!result->isEnabled());
    result->setFocus();
    QVERIFY(!result->hasFocus());
    QTest::mouseClick(result, Qt::LeftButton);
    QTest::keyClicks(result, "123");
    QCOMPARE(result->text(), QString());
}

void Form1Test::fieldsHaveNoLengthLimitOfTheirOwn()
{
    const QString pasted(1 << 20, QLatin1Char('7'));
    for (const ControlSpec *c : textBoxes()) {
        auto *edit = control<QLineEdit>(c->name.data());
        edit->setText(pasted);
        QCOMPARE(edit->text().size(), pasted.size());
    }
}

void Form1Test::tabChain()
{
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // The chain as the form orders it, round to its start again.
    auto chain = controlsWhere([](const ControlSpec &c) { return c.tabIndex >= 0; });
    std::ranges::sort(chain, {}, &ControlSpec::tabIndex);
    QCOMPARE(QApplication::focusWidget(), control(chain.front()->name.data()));

    QStringList visited, expected;
    for (std::size_t i = 1; i <= chain.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
        expected << qs(chain[i % chain.size()]->name);
    }
    QCOMPARE(visited, expected);
}

void Form1Test::clickWritesTheLine()
{
    QTest::mouseClick(control("Command1"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>("Text4")->text(), line("0.943　-　0.943"));

    control<QLineEdit>("Text1")->setText("100");
    QTest::mouseClick(control("Command1"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>("Text4")->text(), line("95.243　-　95.243"));
}

// A field changed since the click: its line stays, marked as an earlier
// result to the eye and to a screen reader, until the field holds what the
// click read again or a new click answers it.
void Form1Test::resultMarkedOnceAFieldChanges()
{
    auto *result = control<QLineEdit>("Text4");
    auto *base = control<QLineEdit>("Text1");
    const QString note = QString::fromStdString(staleResultNote());
    QVERIFY(note.contains(control<QPushButton>("Command1")->text()));
    const auto marked = [&] { return result->font().italic() && result->accessibleDescription() == note
                                     && result->toolTip().endsWith(note); };
    QTest::mouseClick(control("Command1"), Qt::LeftButton);
    QVERIFY(!marked());
    QTest::keyClicks(base, "5");
    QCOMPARE(result->text(), line("0.943　-　0.943"));
    QVERIFY(marked());
    QTest::keyClick(base, Qt::Key_Backspace);
    QVERIFY(!marked());
    QCOMPARE(result->accessibleDescription(), QString());
    QTest::keyClicks(base, "5");
    QTest::mouseClick(control("Command1"), Qt::LeftButton);
    QVERIFY(!marked());
    QCOMPARE(result->toolTip(), result->text());
}

void Form1Test::failedClickShowsTheFailureAndKeepsEveryField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("division by zero") << "Text6" << "-2" << line("除数为零");
    QTest::newRow("overflow") << "Text7" << "1e400" << line("溢出");
}

void Form1Test::failedClickShowsTheFailureAndKeepsEveryField()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QTest::mouseClick(control("Command1"), Qt::LeftButton);
    control<QLineEdit>("Text5")->setText("0.5");
    control<QLineEdit>(qPrintable(field))->setText(text);
    const QStringList before = allFieldTexts();

    QTest::mouseClick(control("Command1"), Qt::LeftButton);

    QCOMPARE(boxes->shown.size(), 1);
    const ShownBox box = boxes->shown.takeFirst();
    QCOMPARE(box.title, form->windowTitle());
    QCOMPARE(box.text, message);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{qs(okCaption)});
    // Every input as it was; the result field empty, tool tip and all: the
    // window goes on, and the old line would answer the new values.
    QStringList expected = before;
    const auto boxes = textBoxes();
    expected[std::ranges::find(boxes, resultField, &ControlSpec::name) - boxes.begin()] = QString();
    QCOMPARE(allFieldTexts(), expected);
    QCOMPARE(control<QLineEdit>("Text4")->toolTip(), QString());
    QVERIFY(form->isVisible());
}

void Form1Test::enterAndEscapeRunNothing()
{
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    for (const InputField &field : inputFields) {
        const char *name = field.name.data();
        control(name)->setFocus();
        QTest::keyClick(control(name), Qt::Key_Return);
        QTest::keyClick(control(name), Qt::Key_Enter);
        QTest::keyClick(control(name), Qt::Key_Escape);
    }
    QCOMPARE(control<QLineEdit>("Text4")->text(), QString());
}

void Form1Test::labelsReadableInEveryScheme_data()
{
    QTest::addColumn<QPalette>("scheme");
    QPalette light(Qt::black, QColor(0xef, 0xef, 0xef), Qt::white, Qt::darkGray, Qt::gray, Qt::black, Qt::white);
    QPalette dark(Qt::white, QColor(0x35, 0x35, 0x35), QColor(0x50, 0x50, 0x50), Qt::black, QColor(0x40, 0x40, 0x40),
                  Qt::white, QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    QPalette whiteText = light;
    whiteText.setColor(QPalette::WindowText, Qt::white);
    QTest::newRow("light") << light;
    QTest::newRow("dark") << dark;
    QTest::newRow("white window text") << whiteText;
}

void Form1Test::labelsReadableInEveryScheme()
{
    QFETCH(QPalette, scheme);
    PaletteGuard guard;
    QVERIFY(reopenUnder(scheme));

    const QColor window = form->palette().color(QPalette::Window);
    for (QLabel *label : form->findChildren<QLabel *>()) {
        const QColor text = label->palette().color(label->foregroundRole());
        const QColor behind = label->autoFillBackground() ? label->palette().color(label->backgroundRole()) : window;
        QVERIFY2(contrast(text, behind) >= minimumContrast,
                 qPrintable(label->objectName() + ": " + text.name() + " on " + behind.name()));
    }

    // What is really painted: the strongest ink of a label over the plain
    // window stands out from the window by as much.
    auto *label = control<QLabel>("Label7");
    const QImage shown = form->grab(label->geometry()).toImage();
    double strongest = 1;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            strongest = std::max(strongest, contrast(shown.pixelColor(x, y), window));
    QVERIFY2(strongest >= minimumContrast, qPrintable(QString::number(strongest)));

    // Fields keep the scheme's own colours.
    QCOMPARE(control<QLineEdit>("Text1")->palette().color(QPalette::Base), scheme.color(QPalette::Base));
}

void Form1Test::longResultShowsItsStart_data()
{
    QTest::addColumn<QString>("baseDamage");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("whole");
    QTest::newRow("4 integer digits") << "5000" << line("4715.943　-　4715.943") << true;
    QTest::newRow("6 integer digits") << "500000" << line("471500.943　-　471500.943") << true;
    QTest::newRow("12 integer digits") << "500000000000" << line("471500000000.943　-　471500000000.943") << false;
}

void Form1Test::longResultShowsItsStart()
{
    QFETCH(QString, baseDamage);
    QFETCH(QString, shown);
    auto *result = control<QLineEdit>("Text4");
    control<QLineEdit>("Text1")->setText(baseDamage);
    QTest::mouseClick(control("Command1"), Qt::LeftButton);
    QCOMPARE(result->text(), shown);


    // The field scrolls as it paints; after that, its first character
    // stands at its left edge.
    result->grab();
    QCOMPARE(result->cursorPosition(), 0);
    const QRect cursor = result->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QVERIFY2(cursor.left() < result->fontMetrics().averageCharWidth(), qPrintable(QString::number(cursor.left())));

    // The whole line, for the eye on hovering and for a screen reader.
    QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), result->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(result, &hover);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), shown);
    QToolTip::hideText();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(result);
    QCOMPARE(iface->text(QAccessible::Value), shown);
    QCOMPARE(iface->textInterface()->text(0, iface->textInterface()->characterCount()), shown);

    // Drawn smaller, a line a little wider than the field shows its last
    // digit: another last digit draws other pixels. A line too wide even at
    // the smallest size is cut before it.
    QFETCH(bool, whole);
    const QImage drawn = result->grab().toImage();
    QString otherEnd = shown;
    otherEnd.back() = otherEnd.back() == u'1' ? u'7' : u'1';
    result->setText(otherEnd);
    QCOMPARE(result->grab().toImage() != drawn, whole);
}

void Form1Test::resultReadableInEveryScheme_data()
{
    QTest::addColumn<QPalette>("scheme");
    // The toolkit's own light palette draws disabled text #BEBEBE on #EFEFEF.
    QTest::newRow("light") << QApplication::palette();
    // A dark scheme as qt6ct's "darker" sets it: #808080 on #3D3D3D.
    QPalette dark(Qt::white, QColor(0x3d, 0x3d, 0x3d), QColor(0x55, 0x55, 0x55), Qt::black, QColor(0x45, 0x45, 0x45),
                  Qt::white, Qt::white, QColor(0x2a, 0x2a, 0x2a), QColor(0x3d, 0x3d, 0x3d));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Disabled, QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
    QTest::newRow("dark") << dark;
}

void Form1Test::resultReadableInEveryScheme()
{
    QFETCH(QPalette, scheme);
    PaletteGuard guard;
    QVERIFY(reopenUnder(scheme));
    control<QLineEdit>("Text1")->setText("100");
    QTest::mouseClick(control("Command1"), Qt::LeftButton);

    // What is painted inside the frame: the field's commonest colour is its
    // background, and the strongest ink must stand out from it.
    auto *result = control<QLineEdit>("Text4");
    QVERIFY(!result->isEnabled());
    const QImage shown = result->grab().toImage();
    QHash<QRgb, int> counts;
    const QRect inside = shown.rect().adjusted(4, 4, -4, -4);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[shown.pixel(x, y)];
    const QColor background(std::max_element(counts.keyValueBegin(), counts.keyValueEnd(), [](auto a, auto b) {
                                return a.second < b.second;
                            })->first);
    double strongest = 1;
    for (QRgb pixel : counts.keys())
        strongest = std::max(strongest, contrast(QColor(pixel), background));
    const QString measured = QStringLiteral("%1:1 on %2").arg(strongest, 0, 'f', 2).arg(background.name());
    qInfo("the result reads at %s", qPrintable(measured));
    QVERIFY2(strongest >= minimumContrast, qPrintable(measured));
}

void Form1Test::enterOnTheFocusedButtonPresses()
{
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto *button = control<QPushButton>("Command1");
    auto *result = control<QLineEdit>("Text4");
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        result->clear();
        button->setFocus();
        QTest::keyClick(button, key);
        QTRY_COMPARE(result->text(), line("0.943　-　0.943"));
        QCOMPARE(QApplication::focusWidget(), button);
    }
}

void Form1Test::resultAnnouncedOnTheFocusedButton()
{
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto *button = control<QPushButton>("Command1");
    button->setFocus();
    const auto description = [button] {
        return QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description);
    };

    // The focus stays on the button, which then reads out the line; the
    // end-to-end test hears it through a real screen reader.
    auto *baseDamage = control<QLineEdit>("Text1");
    baseDamage->setText("100");
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), button);
    const QString expected = line("95.243　-　95.243");
    QCOMPARE(control<QLineEdit>("Text4")->text(), expected);
    QCOMPARE(description(), expected);

    // The line belongs to the fields as they were: a change in any of them
    // takes it back, though the result field keeps showing it.
    for (const InputField &input : inputFields) {
        const char *name = input.name.data();
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(description(), expected);
        auto *field = control<QLineEdit>(name);
        field->setText(field->text());
        QCOMPARE(description(), expected);
        field->insert(QStringLiteral("0"));
        QVERIFY2(description().isEmpty(), name);
        field->undo();
    }
    QCOMPARE(control<QLineEdit>("Text4")->text(), expected);

    // A failed click leaves no line to be taken for its own.
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(description(), expected);
    control<QLineEdit>("Text7")->setText("1e400");
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(boxes->shown.size(), 1);
    boxes->shown.clear();
    QVERIFY(description().isEmpty());
}

void Form1Test::windowIsAnnouncedAsAWindow()
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(form.get());
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Window);
    QCOMPARE(iface->text(QAccessible::Name), line("Orvelkin-傷害計算"));
}

void Form1Test::labelsAreTheirFieldsBuddies()
{
    for (const auto &[labelName, fieldName] : labelledFields()) {
        auto *label = control<QLabel>(labelName);
        QCOMPARE(label->buddy(), control(fieldName));
        QAccessibleInterface *field = QAccessible::queryAccessibleInterface(control(fieldName));
        const auto relations = field->relations(QAccessible::Label);
        QVERIFY2(std::any_of(relations.begin(), relations.end(),
                             [label](const auto &r) { return r.first->object() == label; }),
                 fieldName);
    }
}

void Form1Test::songFacesFitTheLabels()
{
    int installed = 0;
    for (std::string_view face : songFaceFallbacks) {
        const QString family = QString::fromUtf8(face);
        if (!QFontDatabase::hasFamily(family))
            continue;
        ++installed;
        QFont font(family, 12);
        QCOMPARE(QFontInfo(font).family(), family);
        const QFontMetrics metrics(font);
        for (const auto &[labelName, fieldName] : labelledFields()) {
            const QLabel *label = control<QLabel>(labelName);
            // Drawn from the label's top-left corner: the ink ends
            // ascent + its lowest point below the top.
            const QRect ink = metrics.tightBoundingRect(label->text());
            const QString where = family + " in " + labelName;
            QVERIFY2(metrics.ascent() + ink.bottom() < label->height(), qPrintable(where + " is too tall"));
            QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(), qPrintable(where + " is too wide"));
        }
    }
    if (installed == 0)
        QSKIP("no face of the fallback list is installed");
}

QTEST_MAIN(Form1Test)
#include "form1_test.moc"

void Form1Test::growsWithTheDesktopText_data()
{
    QTest::addColumn<double>("points");
    QTest::newRow("9 pt, the design") << 9.0;
    QTest::newRow("8 pt") << 8.0;
    QTest::newRow("12 pt") << 12.0;
    QTest::newRow("14 pt") << 14.0;
    QTest::newRow("20 pt") << 20.0;
}

void Form1Test::growsWithTheDesktopText()
{
    QFETCH(double, points);
    FontGuard guard;
    QFont desktop = QApplication::font();
    desktop.setPointSizeF(points);
    QApplication::setFont(desktop);
    QVERIFY(reopenUnder(QApplication::palette()));

    // Every place and size grows by the same ratio; at the default size and
    // below, the window is the design itself.
    const double scale = std::max(1.0, points / 9);
    QCOMPARE(form->size(), QSize(scaledCoordinate(form1.width, scale), scaledCoordinate(form1.height, scale)));
    for (const ControlSpec &c : form1.controls) {
        const ScaledRect r = scaledRect(c.left, c.top, c.width, c.height, scale);
        QCOMPARE(control(c.name.data())->geometry(), QRect(r.left, r.top, r.width, r.height));
    }

    // Nothing is cut: each label's line within its box, ink and all...
    for (QLabel *label : form->findChildren<QLabel *>()) {
        const QFontMetrics metrics = label->fontMetrics();
        const QRect ink = metrics.tightBoundingRect(label->text());
        const QString what = label->objectName() + ": " + QString::number(metrics.horizontalAdvance(label->text())) +
                             "x" + QString::number(metrics.ascent() + ink.bottom() + 1) + " in " +
                             QString::number(label->width()) + "x" + QString::number(label->height());
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(), qPrintable(what));
        QVERIFY2(metrics.ascent() + ink.bottom() < label->height(), qPrintable(what));
    }
    // ... each field's line within the frame the style draws, which keeps
    // a pixel clear above and below ...
    for (auto *field : form->findChildren<QLineEdit *>()) {
        QStyleOptionFrame frame;
        frame.initFrom(field);
        frame.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, field);
        const int room = field->style()->subElementRect(QStyle::SE_LineEditContents, &frame, field).height() - 2;
        const int line = field->fontMetrics().height();
        QVERIFY2(line <= room, qPrintable(field->objectName() + ": a " + QString::number(line) + "-pixel line in " +
                                          QString::number(room)));
    }
    // ... and a six-digit result still drawn whole: another last digit
    // draws other pixels.
    auto *result = control<QLineEdit>("Text4");
    control<QLineEdit>("Text1")->setText("500000");
    QTest::mouseClick(control("Command1"), Qt::LeftButton);
    const QImage drawn = result->grab().toImage();
    result->setText(line("471500.943　-　471500.947"));
    QVERIFY(result->grab().toImage() != drawn);
}

void Form1Test::highContrastTakesTheDesktopColours_data()
{
    QTest::addColumn<QPalette>("scheme");
    QTest::addColumn<bool>("highContrast");
    // qt6ct's high-contrast palettes: white on black, black on white; the
    // fields in the same colours as the window.
    const QPalette black(Qt::white, Qt::black, Qt::black, Qt::white, Qt::gray, Qt::white, Qt::white, Qt::black,
                         Qt::black);
    const QPalette white(Qt::black, Qt::white, Qt::white, Qt::black, Qt::gray, Qt::black, Qt::black, Qt::white,
                         Qt::white);
    QTest::newRow("high contrast black") << black << true;
    QTest::newRow("high contrast white") << white << true;
    // Fusion's light palette, 18:1, is an ordinary scheme.
    QTest::newRow("Fusion light") << QApplication::style()->standardPalette() << false;
}

void Form1Test::highContrastTakesTheDesktopColours()
{
    QFETCH(QPalette, scheme);
    QFETCH(bool, highContrast);
    PaletteGuard guard;
    QVERIFY(reopenUnder(scheme));

    // Under high contrast the window is the desktop's window colour, and the
    // picture is left out; otherwise the form's white, with the picture.
    const QColor window = form->palette().color(QPalette::Window);
    QCOMPARE(window, highContrast ? scheme.color(QPalette::Window) : QColor(Qt::white));
    const QImage shown = form->grab().toImage();
    const QImage picture(QStringLiteral(":/background.jpg"));
    const QPoint helmet(100, 40);
    QCOMPARE(shown.pixelColor(helmet), highContrast ? window : picture.pixelColor(helmet));
    if (!highContrast)
        return;
    // One polarity: the labels in the desktop's text colour on the window,
    // as the fields show their text on their base.
    for (QLabel *label : form->findChildren<QLabel *>())
        QCOMPARE(label->palette().color(label->foregroundRole()), scheme.color(QPalette::WindowText));
    const QColor field = control<QLineEdit>("Text1")->palette().color(QPalette::Base);
    QCOMPARE(field.lightness() < 128, window.lightness() < 128);
}

void Form1Test::iconAtEverySizeWithAlpha()
{
    // Each size the desktops draw is rendered from the drawing, not scaled
    // from another; and smooth: its edge has partly transparent pixels, not
    // a one-bit mask's steps.
    const QIcon icon = form->windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int side : {16, 24, 32, 48, 64, 256}) {
        QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
        const QImage image = icon.pixmap(QSize(side, side)).toImage();
        QCOMPARE(image.size(), QSize(side, side));
        QVERIFY(image.hasAlphaChannel());
        int partly = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                partly += qAlpha(image.pixel(x, y)) > 0 && qAlpha(image.pixel(x, y)) < 255;
        QVERIFY2(partly > 0, qPrintable(QString::number(side) + " has a one-bit edge"));
    }
}
