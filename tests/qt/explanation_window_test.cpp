/*
 * Drives the calculator's context menu and its explanation window through real input events, then
 * checks what the player gets. QtTest calls init before every test function and cleanup after it,
 * so each test starts from a form opened through FormFixture. menuFrom watches for the popup an
 * action opens, records its items and can trigger one of them. calculate fills the input fields in
 * order and clicks Command1, and openExplanation uses the menu key and the second menu item to
 * reach the window. The tests then inspect that window's labels, table, chart frame, focus, size
 * and painted pixels.
 */
#include "qt/explanation_window.h"
#include "form/fields.h"
#include "qt/form1.h"
#include "tests/qt/form_fixture.h"

#include <QClipboard>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Builds a QString from a UTF-8 literal, so the non-ASCII menu and row texts compare correctly
// against widget texts.
QString line(const char *utf8) { return QString::fromUtf8(utf8); }

// One non-separator entry of a popup menu, as menuFrom records it: its text and whether it can be
// chosen.
struct MenuItem {
    QString text;
    bool enabled = false;
};

}  // namespace

// The window's context menu and the explanation window it opens, as a
// player meets them: right clicks through the window system, the keyboard's
// menu key, the clipboard, and the window's rows.
class ExplanationWindowTest : public FormFixture {
    Q_OBJECT

private slots:
    // Fails the test at once if the fixture cannot open and show the form.
    void init();
    void cleanup();
    void menuWhereThePlayerRightClicks_data();
    void menuWhereThePlayerRightClicks();
    void menuKeysOnTheButton_data();
    void menuKeysOnTheButton();
    void copyPutsTheLineOnTheClipboard();
    void windowExplainsTheLastClick();
    void windowFollowsClicksAndFailures();
    void oneWindowClosedWithEscapeAndWithTheCalculator();
    void readableInLightAndDark();
    void withinTheScreenAtEveryTextSize_data();
    void withinTheScreenAtEveryTextSize();
    void tabLeavesTheTableAndAFailureTakesFocus();

private:
    // The popup menu that `open` shows: its items; it is closed, or the item
    // named `choose` is chosen.
    QList<MenuItem> menuFrom(const std::function<void()> &open, const QString &choose = {});
    // Types texts[i] into the i-th entry of inputFields, then clicks Command1; texts must not hold
    // more entries than inputFields, because the index is not checked.
    void calculate(const QStringList &texts);
    // Returns the form's ExplanationWindow after the menu opens it, or nullptr if no window was
    // created or it never got exposed.
    ExplanationWindow *openExplanation();
};

void ExplanationWindowTest::init()
{
    QVERIFY(openForm());
}

void ExplanationWindowTest::cleanup() { closeForm(); }

QList<MenuItem> ExplanationWindowTest::menuFrom(const std::function<void()> &open, const QString &choose)
{
    QList<MenuItem> items;
    bool seen = false;
    // The menu may run its own event loop (ours) or return at once (a line
    // edit's): either way, it is read once it shows.
    QTimer poll;
    // Runs on every 5 ms tick. The seen flag makes it read only the first popup, so a later popup
    // or tick adds nothing.
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || seen)
            return;
        seen = true;
        QAction *chosen = nullptr;
        // Separators are skipped in the list but still walked, so item indexes in the result count
        // only real actions.
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator())
                items.push_back({action->text(), action->isEnabled()});
            if (!choose.isEmpty() && action->text() == choose)
                chosen = action;
        }
        // The popup is closed before the chosen action fires, so the action's effect (a clipboard
        // write, a window opening) happens with no popup left active.
        menu->close();
        if (chosen)
            chosen->trigger();
    });
    // The timer starts before open() because a menu that runs its own event loop only returns
    // after it closes; the ticks have to fire inside that loop.
    poll.start(5);
    open();
    // An empty list where no menu showed: the callers compare it.
    static_cast<void>(QTest::qWaitFor([&] { return seen; }, 2000));
    return items;
}

void ExplanationWindowTest::calculate(const QStringList &texts)
{
    for (int i = 0; i < texts.size(); ++i)
        control<QLineEdit>(inputFields[static_cast<std::size_t>(i)].name.data())->setText(texts[i]);
    QTest::mouseClick(control("Command1"), Qt::LeftButton);
}

ExplanationWindow *ExplanationWindowTest::openExplanation()
{
    // The explanation item is chosen through the menu key on Command1, so this works whether or
    // not a result exists yet (the menu tests show that item is enabled either way).
    menuFrom([this] { QTest::keyClick(control("Command1"), Qt::Key_Menu); }, line("计算过程…"));
    auto *window = form->findChild<ExplanationWindow *>();
    // A window that exists but is not shown within the wait counts as a failure, so callers that
    // QVERIFY the pointer stop there.
    if (window && !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

void ExplanationWindowTest::menuWhereThePlayerRightClicks_data()
{
    QTest::addColumn<QString>("place");
    // ours is true where the form's own two-item menu must appear, and false where a control shows
    // its own menu instead.
    QTest::addColumn<bool>("ours");
    QTest::newRow("the result field") << "Text4" << true;
    QTest::newRow("a label") << "Label3" << true;
    QTest::newRow("the notice") << "Label5" << true;
    // An empty place stands for a point over the background picture, which has no named control.
    QTest::newRow("the picture") << "" << true;
    QTest::newRow("an input field") << "Text5" << false;
}

void ExplanationWindowTest::menuWhereThePlayerRightClicks()
{
    QFETCH(QString, place);
    QFETCH(bool, ours);
    // Through the window, as the platform delivers a right click.
    const QPoint at = place.isEmpty() ? QPoint(20, 150) : control(qPrintable(place))->geometry().center();
    // The same point is tried twice: before any result exists and after a good calculation. Only
    // the copy item's enabled state may differ between the two passes.
    for (const bool afterAClick : {false, true}) {
        if (afterAClick)
            calculate({"10", "2", "6", "0.06", "5", "1.00"});
        const QList<MenuItem> items =
            menuFrom([&] { QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, at); });
        // For an input field the first item is the line edit's own, so hasOurs is false and the
        // row checks only that the form's menu did not replace it.
        const bool hasOurs = !items.isEmpty() && items.first().text == line("复制结果");
        QCOMPARE(hasOurs, ours);
        if (!ours)
            continue;
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[1].text, line("计算过程…"));
        QVERIFY(items[1].enabled);
        // Copying waits for a result.
        QCOMPARE(items[0].enabled, afterAClick);
    }
}

void ExplanationWindowTest::menuKeysOnTheButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    // Shift+F10 is the usual keyboard alternative to the menu key; both must open the form's menu
    // on the focused button.
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

void ExplanationWindowTest::menuKeysOnTheButton()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    control("Command1")->setFocus();
    const QList<MenuItem> items = menuFrom([&] {
        QTest::keyClick(control("Command1"), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    });
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0].text, line("复制结果"));
}

void ExplanationWindowTest::copyPutsTheLineOnTheClipboard()
{
    calculate({"10", "2", "6", "0.06", "5", "1.00"});
    // The clipboard is cleared first, so the QTRY_COMPARE below only passes once the copy action
    // has really written to it.
    QGuiApplication::clipboard()->clear();
    menuFrom([this] { QTest::keyClick(control("Command1"), Qt::Key_Menu); }, line("复制结果"));
    // No page address is set in this build: the line alone, nothing made up.
    const QString copied = line("基础伤害 10，伤害股子数量 2，伤害股子面数 6，护甲减少伤害因子 0.06，护甲值 5，"
                                "伤害类型百分比 1.00 → 9.228　-　13.073");
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), copied);

    // A health typed into the explanation window counts while the window
    // shows it, and only then: the Windows program's test asks the same.
    ExplanationWindow *window = openExplanation();
    // Typing a health into the window's line edit extends the copied text with a second line; with
    // damage 9.228 to 13.073, the expected 8 to 11 agrees with 100 ÷ 13.073 ≈ 7.6 and 100 ÷ 9.228
    // ≈ 10.8 rounded up.
    QTest::keyClicks(window->findChild<QLineEdit *>(), "100");
    QGuiApplication::clipboard()->clear();
    menuFrom([this] { QTest::keyClick(control("Command1"), Qt::Key_Menu); }, line("复制结果"));
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), copied + line("\n目标生命值 100：击杀需要 8 到 11 次攻击"));
    // Once the window is hidden with Escape, the health no longer counts, so the copied text falls
    // back to the single result line.
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(!window->isVisible());
    QGuiApplication::clipboard()->clear();
    menuFrom([this] { QTest::keyClick(control("Command1"), Qt::Key_Menu); }, line("复制结果"));
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), copied);
}

void ExplanationWindowTest::windowExplainsTheLastClick()
{
    calculate({"10", "2", "6", "0.06", "5", "1.00"});
    ExplanationWindow *window = openExplanation();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), line("计算过程 - ") + form->windowTitle());
    QStringList names;
    // Only focusable labels are collected: these are the rows a keyboard or screen reader user can
    // reach, and each one is identified by its accessible name.
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->focusPolicy() != Qt::NoFocus)
            names << label->accessibleName();
    }
    const auto named = [&](const QString &start) {
        return std::find_if(names.begin(), names.end(), [&](const QString &n) { return n.startsWith(start); });
    };
    for (const char *row : {"最低原始伤害：基础伤害 + 伤害股子数量 = 10 + 2 = 12.000",
                            "最高原始伤害：最低原始伤害 + (伤害股子面数 - 1) = 12.000 + (6 - 1) = 17.000",
                            "最低伤害：", "最高伤害："}) {
        QVERIFY2(named(line(row)) != names.end(), row);
    }
    // The armor step follows from 0.06 × 5 = 0.3 and 0.3 ÷ (1 + 0.3) ≈ 0.231. The iterator is
    // dereferenced without an end check, so a missing row crashes the test rather than failing it.
    QVERIFY(named(line("护甲减伤："))->endsWith(line("= 0.231（23.1%）")));

    // Tab goes from the values explained to the rows, in their order, as a
    // screen reader reads them.
    QVERIFY(QTest::qWaitForWindowActive(window));
    const auto texts = window->findChildren<QLabel *>();
    // The label holding the input values is found by its text and focused, so the Tab presses that
    // follow start from a known place in the chain.
    QLabel *explains = *std::find_if(texts.begin(), texts.end(), [](QLabel *l) {
        return l->focusPolicy() != Qt::NoFocus && l->text().startsWith(line("基础伤害 10"));
    });
    explains->setFocus();
    // Each Tab must land on the next row in order; the failure message prints the accessible name
    // that actually took focus.
    for (const char *row : {"最低原始伤害：", "最高原始伤害：", "护甲减伤："}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget()->accessibleName().startsWith(line(row)),
                 qPrintable(QApplication::focusWidget()->accessibleName()));
    }
    QVERIFY(named(line("最低伤害："))->endsWith(line("= 9.228")));
    QVERIFY(named(line("最高伤害："))->endsWith(line("= 13.073")));

    // A health: the hits line and the effective health, with no click.
    auto *health = window->findChild<QLineEdit *>();
    QTest::keyClicks(health, "100");
    QStringList shown;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        // isVisibleTo(window) is used instead of isVisible, so labels the window hides are left
        // out even while the window itself shows.
        if (label->isVisibleTo(window))
            shown << label->text();
    }
    QVERIFY2(shown.contains(line("击杀需要 8 到 11 次攻击")), qPrintable(shown.join('|')));
    QVERIFY(shown.contains(line("目标生命值 ÷ (1 - 护甲减伤) = 100 ÷ (1 - 0.231) = 130.039")));

    // The table, the current armor in its place.
    auto *table = window->findChild<QTableWidget *>();
    // The table has seven armor rows, and the current armor of 5 is expected in row 2 with the
    // same range the result field shows.
    QCOMPARE(table->rowCount(), 7);
    QCOMPARE(table->item(2, 0)->text(), line("5（当前）"));
    QCOMPARE(table->item(2, 2)->text(), line("9.228　-　13.073"));
    QVERIFY(table->item(2, 0)->font().bold());

    // The chart's ticks: the labels the page and the Windows window draw.
    const ChartFrame chart = window->findChild<ArmorChart *>()->frame();
    const auto labels = [](const std::vector<ChartTick> &ticks) {
        QStringList texts;
        for (const ChartTick &t : ticks)
            texts << QString::fromStdString(t.label);
        return texts;
    };
    QCOMPARE(labels(chart.xTicks), QStringList({"0", "20", "40", "60", "80", "100"}));
    QCOMPARE(labels(chart.yTicks), QStringList({"0", "5", "10", "15", "20"}));
    QCOMPARE(QString::fromStdString(chart.markerLabel), line("护甲 5（当前）"));
}

void ExplanationWindowTest::windowFollowsClicksAndFailures()
{
    ExplanationWindow *window = openExplanation();
    QVERIFY(window);
    // The window is opened before any click, so this checks that it updates when a calculation
    // runs while it is open.
    calculate({"100", "1", "1", "0.06", "1", "1.00"});
    const auto rowNamed = [&](const QString &start) {
        for (QLabel *label : window->findChildren<QLabel *>()) {
            if (label->accessibleName().startsWith(start))
                return label;
        }
        return static_cast<QLabel *>(nullptr);
    };
    QVERIFY(rowNamed(line("最低伤害："))->text().endsWith(line("= 95.243")));

    // A failed click: the failure, and nothing of the click before.
    calculate({"0", "1", "1", "0.5", "-2", "1.00"});
    // Exactly one message box is recorded by the fixture for the failure; it is cleared so the
    // rest of the test starts with none pending.
    QCOMPARE(boxes->shown.size(), 1);
    boxes->shown.clear();
    QVERIFY(!rowNamed(line("最低伤害：")));
    QStringList shown;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->isVisibleTo(window))
            shown << label->text();
    }
    QVERIFY2(shown.contains(line("护甲减伤这一步除数为零：除数 1 + 护甲减少伤害因子 × 护甲值 = 1 + 0.5 × (-2) = 0。")),
             qPrintable(shown.join('|')));
    QVERIFY(!shown.join('|').contains(line("95.243")));
    QCOMPARE(control<QLineEdit>("Text4")->text(), QString());
}

void ExplanationWindowTest::oneWindowClosedWithEscapeAndWithTheCalculator()
{
    ExplanationWindow *window = openExplanation();
    QVERIFY(window);
    QVERIFY(!window->isModal());
    // Opening again while the window shows returns the same object, and only one ExplanationWindow
    // child ever exists.
    QCOMPARE(openExplanation(), window);
    QCOMPARE(form->findChildren<ExplanationWindow *>().size(), 1);
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    // Escape hides the window rather than destroying it, so the next open shows the same pointer
    // again.
    QCOMPARE(openExplanation(), window);
    QVERIFY(window->isVisible());
    // Closing the calculator form also hides its explanation window.
    form->close();
    QVERIFY(!window->isVisible());
}

// Every text of the window stands out from its background in a light and a
// dark scheme, as drawn; with SCREENSHOTS set, the pictures go there.
void ExplanationWindowTest::readableInLightAndDark()
{
    const QPalette saved = QApplication::palette();
    // A dark palette built from explicit colours, with Window set again on its own so the
    // background role is certainly dark.
    QPalette dark(Qt::white, QColor(0x35, 0x35, 0x35), QColor(0x50, 0x50, 0x50), Qt::black, QColor(0x40, 0x40, 0x40),
                  Qt::white, QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    for (const auto &[name, scheme] : {std::pair{"light", saved}, std::pair{"dark", dark}}) {
        QApplication::setPalette(scheme);
        // The form is rebuilt under each palette, because widgets built earlier keep the colours
        // they were created with.
        form = std::make_unique<Form1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        calculate({"10", "2", "6", "0.06", "5", "1.00"});
        ExplanationWindow *window = openExplanation();
        QVERIFY(window);
        QTest::keyClicks(window->findChild<QLineEdit *>(), "100");
        window->resize(760, 900);
        const QImage shown = window->grab().toImage();
        // The strongest ink against the commonest colour, the background.
        QHash<QRgb, int> counts;
        // Counts every pixel of the whole window; the colour seen most often is taken as the
        // background.
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                ++counts[shown.pixel(x, y)];
        // Dereferencing a QHash iterator gives the value, so max_element picks the highest count,
        // and key() then returns that colour.
        const QColor background(std::max_element(counts.begin(), counts.end()).key());
        const auto luminance = [](const QColor &c) {
            // sRGB channels are converted to linear light before weighting, then combined into
            // relative luminance.
            const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
        };
        const auto chartArea = window->findChild<ArmorChart *>();
        const QImage chart = chartArea->grab().toImage();
        double strongest = 1;
        for (int y = 0; y < chart.height(); ++y)
            for (int x = 0; x < chart.width(); ++x) {
                const double a = luminance(chart.pixelColor(x, y)), b = luminance(background);
                // The ratio is (lighter + 0.05) ÷ (darker + 0.05); white on black gives 1.05 ÷
                // 0.05 = 21. It starts at 1, the lowest possible ratio.
                strongest = std::max(strongest, (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
            }
        // Only the chart's pixels are measured, against the background of the whole window; 4.5:1
        // is the required minimum.
        QVERIFY2(strongest >= 4.5, qPrintable(QString("%1: the chart's lines at %2:1").arg(name).arg(strongest)));
        if (qEnvironmentVariableIsSet("SCREENSHOTS"))
            shown.save(qEnvironmentVariable("SCREENSHOTS") + "/explanation-" + name + ".png");
        // The form is destroyed here, so the next scheme starts from a new one and closeForm in
        // cleanup finds nothing left open.
        form.reset();
    }
    QApplication::setPalette(saved);
}

void ExplanationWindowTest::withinTheScreenAtEveryTextSize_data()
{
    QTest::addColumn<double>("points");
    QTest::newRow("default text") << 9.0;
    QTest::newRow("14 pt") << 14.0;
    QTest::newRow("28 pt") << 28.0;
}

// However big the desktop's text, the window opens inside the screen's
// work area, grown with the text as far as it fits; its chart grows too.
void ExplanationWindowTest::withinTheScreenAtEveryTextSize()
{
    QFETCH(double, points);
    const QFont saved = QApplication::font();
    QFont font = saved;
    font.setPointSizeF(points);
    QApplication::setFont(font);
    // The form is reopened after the font change, so it is laid out at the new text size from the
    // start.
    closeForm();
    QVERIFY(openForm());
    ExplanationWindow *window = openExplanation();
    QVERIFY(window);
    calculate({"10", "2", "6", "0.06", "5", "1.00"});
    const QRect area = form->screen()->availableGeometry();
    QVERIFY2(area.contains(window->frameGeometry()),
             qPrintable(QString("%1 outside %2").arg(QDebug::toString(window->frameGeometry()), QDebug::toString(area))));
    auto *chart = window->findChild<ArmorChart *>();
    // The chart's height grows with the text: 200 × max(1, points ÷ 9) gives 200 at 9 pt, 311 at
    // 14 pt and 622 at 28 pt (622.2 rounded).
    QTRY_COMPARE(chart->height(), qRound(200 * std::max(1.0, points / 9)));
    // No text cut: each label as tall as its wrapped lines and as wide as
    // an unwrapped one, each table column as wide as its widest cell.
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty())
            continue;
        // A wrapping label must be tall enough for its wrapped lines at its current width; any
        // other label must be wide enough for its single line.
        if (label->wordWrap())
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(label->text()));
        else
            QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->text()));
    }
    auto *table = window->findChild<QTableWidget *>();
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < table->columnCount(); ++c) {
            const QTableWidgetItem *item = table->item(r, c);
            // Each cell's text, in its own font, must be strictly narrower than its column, which
            // leaves room for the cell's margins.
            QVERIFY2(QFontMetrics(item->font()).horizontalAdvance(item->text()) < table->horizontalHeader()->sectionSize(c),
                     qPrintable(item->text()));
        }
    }
    // All rows plus the header fit within the table's height, so no row needs scrolling to be
    // seen.
    QVERIFY(table->verticalHeader()->length() + table->horizontalHeader()->height() <= table->height());
    if (qEnvironmentVariableIsSet("SCREENSHOTS") && points == 14) {
        QTest::keyClicks(window->findChild<QLineEdit *>(), "100");
        window->grab().save(qEnvironmentVariable("SCREENSHOTS") + "/explanation-14pt.png");
    }
    QApplication::setFont(saved);
}

void ExplanationWindowTest::tabLeavesTheTableAndAFailureTakesFocus()
{
    ExplanationWindow *window = openExplanation();
    QVERIFY(window);
    calculate({"10", "2", "6", "0.06", "5", "1.00"});
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto *table = window->findChild<QTableWidget *>();
    table->setFocus();
    // A single Tab must take focus out of the table instead of moving between cells, and focus
    // must stay inside the explanation window.
    QTest::keyClick(table, Qt::Key_Tab);
    QVERIFY2(QApplication::focusWidget() != table, "Tab stayed in the table");
    QVERIFY(window->isAncestorOf(QApplication::focusWidget()));

    // A failed click: the failure is where the player lands.
    calculate({"0", "1", "1", "0.5", "-2", "1.00"});
    boxes->shown.clear();
    // After the failure, the window's focus widget is read and cast to QLabel without a null
    // check; the label must hold the division-by-zero text.
    QWidget *focused = window->focusWidget();
    QVERIFY(focused);
    QVERIFY2(qobject_cast<QLabel *>(focused)->text().startsWith(line("护甲减伤这一步除数为零")),
             qPrintable(qobject_cast<QLabel *>(focused)->text()));
}

QTEST_MAIN(ExplanationWindowTest)
#include "explanation_window_test.moc"
