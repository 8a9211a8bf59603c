#include "case_name.h"
#include "dialog_fit.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <gtest/gtest.h>

namespace {

struct FitCase {
    const char* what;
    QSize wanted;
    QRect available;
    QMargins frame;
    QSize expected;
};

class FittedSize : public testing::TestWithParam<FitCase> {};

TEST_P(FittedSize, ShrinksOnlyWhereTheAreaAsksAndMakesRoomForScrollBars)
{
    const FitCase& c = GetParam();
    EXPECT_EQ(fittedSize(c.wanted, c.available, c.frame, 12), c.expected) << c.what;
}

// The task editor is 384 x 466; 1024 x 768 at a scale of 2 is 512 x 384.
INSTANTIATE_TEST_SUITE_P(
    Cases, FittedSize,
    testing::Values(FitCase{"fits", {384, 466}, {0, 0, 1024, 768}, {1, 20, 1, 1}, {384, 466}},
                    FitCase{"too tall: a vertical scroll bar beside it", {384, 466}, {0, 0, 512, 384}, {1, 10, 1, 1},
                            {396, 373}},
                    FitCase{"too wide: a horizontal one under it", {600, 300}, {0, 0, 512, 384}, {}, {512, 312}},
                    FitCase{"too wide, and then too tall with its bar", {600, 380}, {0, 0, 512, 384}, {}, {512, 384}},
                    FitCase{"the vertical bar makes it too wide", {505, 400}, {0, 0, 512, 384}, {}, {512, 384}},
                    FitCase{"a panel takes the bottom", {384, 466}, {0, 0, 683, 472}, {1, 20, 1, 1}, {396, 451}}),
    [](const auto& info) { return caseName(info.param.what); });

// A dialog of fixed places that cannot fit shows them, where they were, in a
// scrolled area inside the screen; their types stay as they were.
TEST(ScreenFit, AFixedDialogTooTallForTheScreenScrolls)
{
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    QDialog dialog;
    dialog.setFixedSize(300, area.height() + 200);
    auto* label = new QLabel(QStringLiteral("Playlist:"), &dialog);
    label->move(8, 20);
    QFont small = label->font();
    small.setPixelSize(9);
    label->setFont(small);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setGeometry(200, area.height() + 160, 75, 25);
    auto* hidden = new QLabel(QStringLiteral("never shown"), &dialog);
    hidden->hide();
    fitToScreen(dialog);
    dialog.show();

    EXPECT_LE(dialog.height(), area.height());
    auto* scrolled = dialog.findChild<QScrollArea*>();
    ASSERT_NE(scrolled, nullptr);
    EXPECT_EQ(scrolled->geometry(), dialog.rect());
    EXPECT_EQ(scrolled->widget()->size(), QSize(300, area.height() + 200));
    EXPECT_EQ(ok->parentWidget(), scrolled->widget());
    EXPECT_EQ(ok->geometry(), QRect(200, area.height() + 160, 75, 25));
    EXPECT_TRUE(ok->isVisibleTo(&dialog));
    EXPECT_FALSE(hidden->isVisibleTo(&dialog));
    EXPECT_EQ(label->font().pixelSize(), 9);
    scrolled->ensureWidgetVisible(ok);
    EXPECT_TRUE(scrolled->viewport()->rect().contains(ok->geometry().translated(scrolled->widget()->pos())));
}

TEST(ScreenFit, ADialogThatFitsIsLeftAsItIs)
{
    QDialog dialog;
    dialog.setFixedSize(384, 200);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    fitToScreen(dialog);
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(384, 200));
    EXPECT_EQ(dialog.findChild<QScrollArea*>(), nullptr);
    EXPECT_EQ(ok->parentWidget(), &dialog);
}

TEST(ScreenFit, AResizableDialogOpensNoLargerThanTheScreen)
{
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    QDialog dialog;
    dialog.resize(area.width() + 300, area.height() + 300);
    fitToScreen(dialog);
    dialog.show();
    EXPECT_LE(dialog.width(), area.width());
    EXPECT_LE(dialog.height(), area.height());
    EXPECT_EQ(dialog.findChild<QScrollArea*>(), nullptr);
}

}
