#include "t_tray_icon.h"

#include <QWidget>
#include <algorithm>
#include <cstring>
#include <string>
#include <gtest/gtest.h>

// The record holds at most 127 bytes of text and its terminator, so a long
// hint loses whole characters from its end and never half of one.
TEST(TTrayIcon, ALongTipIsCutBetweenCharacters)
{
    const QString a = QStringLiteral("a");
    const QString eAcute = QStringLiteral("\u00e9");   // 2 bytes
    const QString euro = QStringLiteral("\u20ac");     // 3 bytes
    const QString face = QStringLiteral("\U0001F600"); // 4 bytes
    const struct {
        QString hint;
        QString tip;
    } cases[] = {
        {a.repeated(126) + eAcute, a.repeated(126)},
        {a.repeated(125) + euro + a, a.repeated(125)},
        {a.repeated(124) + face, a.repeated(124)},
        {a.repeated(123) + face + a, a.repeated(123) + face},
        {euro.repeated(43), euro.repeated(42)},
        {eAcute.repeated(64), eAcute.repeated(63)},
        {euro.repeated(42) + a, euro.repeated(42) + a}, // exactly 127 bytes
    };
    QWidget mainWindow;
    TTrayIcon tray(&mainWindow, QIcon(), nullptr);
    for (const auto& c : cases) {
        tray.setHint(c.hint);
        const auto& tip = tray.record().tip;
        const std::size_t length = strnlen(tip.data(), tip.size());
        EXPECT_LE(length, 127u) << c.hint.toStdString();
        EXPECT_EQ(std::string(tip.data(), length), c.tip.toStdString()) << c.hint.toStdString();
        EXPECT_TRUE(std::all_of(tip.begin() + length, tip.end(), [](char ch) { return ch == 0; }))
            << c.hint.toStdString();
    }
}
