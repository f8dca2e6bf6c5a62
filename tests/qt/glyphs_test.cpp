// Every text of the window drawn whole with the fonts this machine offers:
// each text laid out by Qt, with the font fallback the window gets, holds no
// missing-glyph box. font_coverage_test.sh runs it once for each font
// package the Debian package allows, with fontconfig limited to that package.
#include "form/form1_table.h"
#include "form/texts.h"
#include "qt/fonts.h"
#include "qt/form1.h"
#include "qt/text_view.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTextLayout>

class GlyphsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { substituteMissingFonts(); }
    void everyTextDrawnWhole_data();
    void everyTextDrawnWhole();
};

void GlyphsTest::everyTextDrawnWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    // The texts in the fonts the window gives them: its controls' own, the
    // title in the desktop's font, the failure box's words.
    Form1 form;
    for (const ControlSpec &c : form1.controls) {
        if (!c.text.empty())
            QTest::newRow(c.name.data()) << toQString(c.text) << form.findChild<QWidget *>(QString::fromLatin1(c.name))->font();
    }
    QTest::newRow("title") << toQString(form1.title) << QApplication::font();
    for (std::string_view words : {failureMessage(CalculationError::Kind::DivisionByZero),
                                   failureMessage(CalculationError::Kind::Overflow), outOfMemoryMessage, okCaption}) {
        const QString text = QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size()));
        QTest::newRow(qPrintable(text)) << text << QApplication::font();
    }
}

void GlyphsTest::everyTextDrawnWhole()
{
    QFETCH(QString, text);
    QFETCH(QFont, font);
    // One character at a time, as the window's fallback would draw it: a
    // glyph index of 0 is the font's box for what it cannot draw.
    QString missing;
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        QTextLayout layout(QString(c), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun &run : layout.glyphRuns()) {
            if (run.glyphIndexes().contains(0u))
                missing += c;
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable("no glyph for " + missing + " in " + text));
}

QTEST_MAIN(GlyphsTest)
#include "glyphs_test.moc"
