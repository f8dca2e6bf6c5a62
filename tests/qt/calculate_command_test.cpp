#include "calculation/calculation_error.h"
#include "qt/calculate_command.h"
#include "rows.h"

#include <QLineEdit>
#include <QTest>

#include <array>
#include <memory>

// A row's texts as the fields hold them.
static QStringList textsOf(const test_rows::Texts &texts)
{
    QStringList list;
    for (std::string_view t : texts)
        list << QString::fromUtf8(t.data(), qsizetype(t.size()));
    return list;
}

// The input fields in the order a click reads them, and the result field.
struct Form {
    std::array<QLineEdit, inputFields.size()> edits;
    QLineEdit result;

    InputEdits fields() const
    {
        InputEdits fields;
        for (std::size_t n = 0; n < edits.size(); ++n)
            fields[n] = &edits[n];
        return fields;
    }

    void fill(const QStringList &texts)
    {
        for (std::size_t n = 0; n < edits.size(); ++n)
            edits[n].setText(texts[static_cast<qsizetype>(n)]);
    }
};

class CalculateCommandTest : public QObject {
    Q_OBJECT

private slots:
    void writesTheLine_data();
    void writesTheLine();
    void failureLeavesResultUntouched_data();
    void failureLeavesResultUntouched();
};

void CalculateCommandTest::writesTheLine_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("line");

    // The rule book's rows: most hold a different value in each field, so
    // a field read into the wrong input changes the line.
    for (const test_rows::Row &r : test_rows::ruleBook)
        QTest::newRow(r.name.data()) << textsOf(r.texts)
                                     << QString::fromUtf8(std::string(r.lowest) + "\u3000-\u3000" + std::string(r.highest));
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
    form.fill(texts);
    // Whatever the result field held has no influence.
    form.result.setText(QStringLiteral("12345"));

    CalculateCommand(form.fields(), form.result);

    QCOMPARE(form.result.text(), line);
    QCOMPARE(form.edits[0].text(), texts[0]);
}

void CalculateCommandTest::failureLeavesResultUntouched_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("kind");

    for (const test_rows::Failure &f : test_rows::failures)
        QTest::newRow(f.name.data()) << textsOf(f.texts) << int(f.kind);
    // A field's text too big for a double fails as it is read.
    QTest::newRow("field beyond a double") << QStringList{"0", "1", "1", "0.06", "1", "1e400"}
                                           << int(CalculationError::Kind::Overflow);
}

void CalculateCommandTest::failureLeavesResultUntouched()
{
    QFETCH(QStringList, texts);
    QFETCH(int, kind);
    Form form;
    form.fill(texts);
    const QString before = QString::fromUtf8("0.943　-　0.943");
    form.result.setText(before);

    const ClickRecord click = CalculateCommand(form.fields(), form.result);
    QVERIFY2(!click.succeeded(), "the click did not fail");
    QCOMPARE(int(*click.failure()), kind);
    QCOMPARE(form.result.text(), before);
}

QTEST_MAIN(CalculateCommandTest)
#include "calculate_command_test.moc"
