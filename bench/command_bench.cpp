// How long a click takes when a field holds a pasted megabyte, and how long
// the field itself takes to take the paste and show it. Runs on the
// offscreen platform.
#include "qt/calculate_command.h"
#include "qt/form1.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

namespace {

constexpr qsizetype megabyte = 1 << 20;

// What a player might paste into the first field a click reads.
QString pasted(int kind)
{
    switch (kind) {
    case 0: return QStringLiteral("100") + QString(megabyte, QLatin1Char('x'));  // a number, then junk
    case 1: return QString(megabyte, QLatin1Char(' ')) + QStringLiteral("100");  // blanks, then a number
    default: return QString(megabyte, QLatin1Char('0')) + QStringLiteral("100"); // a megabyte of digits
    }
}

void BM_clickWithPastedMegabyte(benchmark::State &state)
{
    Form1 form;
    InputEdits fields;
    for (std::size_t n = 0; n < inputFields.size(); ++n)
        fields[n] = form.findChild<QLineEdit *>(QString::fromLatin1(inputFields[n].name));
    auto *result = form.findChild<QLineEdit *>(QString::fromLatin1(resultField));
    form.findChild<QLineEdit *>(QString::fromLatin1(inputFields[0].name))->setText(pasted(static_cast<int>(state.range(0))));
    for (auto _ : state)
        CalculateCommand(fields, *result);
    state.SetLabel(result->text().toStdString());
}
BENCHMARK(BM_clickWithPastedMegabyte)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_pasteMegabyteAndShowIt(benchmark::State &state)
{
    Form1 form;
    form.show();
    auto *field = form.findChild<QLineEdit *>(QString::fromLatin1(inputFields[0].name));
    const QString text = pasted(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        field->setText(text);
        field->repaint();
        state.PauseTiming();
        field->clear();
        field->repaint();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_pasteMegabyteAndShowIt)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
