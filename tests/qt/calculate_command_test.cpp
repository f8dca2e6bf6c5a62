#include "calculation/calculation_error.h"
#include "qt/calculate_command.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <array>
#include <memory>

// Any widget tree with line edits of the right names will do: the fields sit
// one level down, as they would inside a container.
class Form {
public:
    Form()
    {
        auto *panel = new QWidget(&window);
        for (const char *name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7"}) {
            auto *edit = new QLineEdit(panel);
            edit->setObjectName(QString::fromLatin1(name));
        }
    }

    QLineEdit *field(const char *name) { return window.findChild<QLineEdit *>(QString::fromLatin1(name)); }

    // Text1, Text2, Text3, Text5, Text6, Text7.
    void fill(const std::array<QString, 6> &texts)
    {
        const std::array names{"Text1", "Text2", "Text3", "Text5", "Text6", "Text7"};
        for (std::size_t i = 0; i < names.size(); ++i)
            field(names[i])->setText(texts[i]);
    }

    QWidget window;
};

class CalculateCommandTest : public QObject {
    Q_OBJECT

private slots:
    void writesTheLine_data();
    void writesTheLine();
    void failureLeavesResultUntouched_data();
    void failureLeavesResultUntouched();
    void missingFieldIsNamedInReadingOrder();
};

void CalculateCommandTest::writesTheLine_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("line");

    // Each field holds a different value, so a field read into the wrong
    // input changes the line.
    QTest::newRow("initial texts") << QStringList{"", "1", "1", "0.06", "1", "1.00"}
                                   << QString::fromUtf8("0.943　-　0.943");
    QTest::newRow("every field distinct") << QStringList{"5.5", "2", "3", "0.06", "2", "1.25"}
                                          << QString::fromUtf8("8.372　-　10.604");
    QTest::newRow("dice and armor") << QStringList{"10", "2", "6", "0.06", "5", "1.00"}
                                    << QString::fromUtf8("9.228　-　13.073");
    QTest::newRow("typed with an input method")
        << QStringList{QString::fromUtf8("１００"), "1", "1", QString::fromUtf8("０．０６"), "1伤害", "1.00"}
        << QString::fromUtf8("95.243　-　95.243");
    QTest::newRow("every field cleared") << QStringList{"", "", "", "", "", ""}
                                         << QString::fromUtf8("0.000　-　0.000");
}

void CalculateCommandTest::writesTheLine()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, line);
    Form form;
    form.fill({texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]});
    // Whatever the result field held has no influence.
    form.field("Text4")->setText(QStringLiteral("12345"));

    CalculateCommand(form.window);

    QCOMPARE(form.field("Text4")->text(), line);
    QCOMPARE(form.field("Text1")->text(), texts[0]);
}

void CalculateCommandTest::failureLeavesResultUntouched_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("kind");

    QTest::newRow("division by zero") << QStringList{"0", "1", "1", "0.5", "-2", "1.00"}
                                      << int(CalculationError::Kind::DivisionByZero);
    QTest::newRow("field beyond a double") << QStringList{"0", "1", "1", "0.06", "1", "1e400"}
                                           << int(CalculationError::Kind::Overflow);
    QTest::newRow("arithmetic overflow") << QStringList{"1e308", "1e308", "1", "0.06", "1", "1"}
                                         << int(CalculationError::Kind::Overflow);
}

void CalculateCommandTest::failureLeavesResultUntouched()
{
    QFETCH(QStringList, texts);
    QFETCH(int, kind);
    Form form;
    form.fill({texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]});
    const QString before = QString::fromUtf8("0.943　-　0.943");
    form.field("Text4")->setText(before);

    try {
        CalculateCommand(form.window);
        QFAIL("the click did not fail");
    } catch (const CalculationError &e) {
        QCOMPARE(int(e.kind()), kind);
    }
    QCOMPARE(form.field("Text4")->text(), before);
}

void CalculateCommandTest::missingFieldIsNamedInReadingOrder()
{
    // Fields are read Text1, Text2, Text3, Text5, Text6, Text7: with Text5
    // and Text3 gone, the failure names Text3.
    Form form;
    delete form.field("Text5");
    delete form.field("Text3");
    form.field("Text4")->setText(QStringLiteral("kept"));
    try {
        CalculateCommand(form.window);
        QFAIL("the click did not fail");
    } catch (const MissingControlError &e) {
        QCOMPARE(e.objectName(), QStringLiteral("Text3"));
    }
    QCOMPARE(form.field("Text4")->text(), QStringLiteral("kept"));

    Form withoutResult;
    delete withoutResult.field("Text4");
    QVERIFY_THROWS_EXCEPTION(MissingControlError, CalculateCommand(withoutResult.window));
}

QTEST_MAIN(CalculateCommandTest)
#include "calculate_command_test.moc"
