// The floor for start-up time and memory: a plain Qt Widgets window with the
// calculator's sixteen controls at the same places and with the same texts,
// but no form description, picture or icon, and the default font throughout.
// With --song the field labels ask for the calculator's Song face, to tell
// what that face costs from what the rest of the program costs.
#include "qt/fonts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const bool song = app.arguments().contains(QStringLiteral("--song"));
    if (song)
        substituteMissingFonts();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Orvelkin-傷害計算"));
    window.resize(770, 178);

    const struct {
        const char *text;
        QRect geometry;
    } labels[] = {
        {"原創地圖：orvelkin.example 歡迎試玩 所有值必须1以上 除了基础伤害", {80, 8, 425, 17}},
        {"总结伤害：", {192, 112, 89, 25}},       {"伤害股子面数：", {160, 88, 113, 17}},
        {"伤害股子数量：", {160, 64, 121, 25}},   {"基础伤害：", {192, 40, 81, 17}},
        {"护甲减少伤害因子：", {400, 40, 249, 17}}, {"护甲值：", {480, 64, 137, 17}},
        {"伤害类型百分比：", {416, 88, 137, 17}},
    };
    for (const auto &l : labels) {
        auto *label = new QLabel(QString::fromUtf8(l.text), &window);
        label->setGeometry(l.geometry);
        if (song && &l != &labels[0])
            label->setFont(QFont(QStringLiteral("宋体"), 12));
    }

    const struct {
        const char *text;
        QRect geometry;
    } fields[] = {
        {"", {264, 112, 137, 18}}, {"1", {264, 64, 137, 25}},    {"1", {264, 88, 137, 18}},
        {"", {264, 40, 137, 18}},  {"1", {536, 64, 121, 18}},    {"0.06", {536, 40, 121, 18}},
        {"1.00", {536, 88, 121, 18}},
    };
    for (const auto &f : fields)
        (new QLineEdit(QString::fromLatin1(f.text), &window))->setGeometry(f.geometry);

    (new QPushButton(QStringLiteral("计算"), &window))->setGeometry(200, 136, 57, 25);

    window.show();
    return app.exec();
}
