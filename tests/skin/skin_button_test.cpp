#include "app_error.h"
#include "built_in_skin.h"
#include "skin_button.h"
#include "skin_check_box.h"
#include "skin_test_support.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace skintest;

namespace {

// A shown window with a 20 x 18 button at (10, 10) whose frames' top-left
// pixel is the button mask colour.
struct ButtonWindow : SkinWindow {
    TSkinButton* button;
    QStringList events;

    ButtonWindow() : SkinWindow({{"btn.bmp", strip(5, 20, 18)}, {"wide.bmp", strip(5, 12, 11)}})
    {
        button = new TSkinButton(surface); // owned by the surface
        button->setGraphicName("btn.bmp");
        button->setMaskColor(buttonMask);
        button->SetBounds(10, 10, 50, 50);
        QObject::connect(button, &TSkinButton::mouseDown, [this] { events << "down"; });
        QObject::connect(button, &TSkinButton::mouseUp, [this] { events << "up"; });
        QObject::connect(button, &TSkinButton::clicked, [this] { events << "click"; });
        show();
        // Whatever the pointer did while the window appeared is forgotten.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
    }
    int shownFrame() const { return frameOf(button->Face().pixel(10, 9)); }
    void move(QPoint p, Qt::MouseButtons held = Qt::NoButton) { sendMouse(button, QEvent::MouseMove, p, Qt::NoButton, held); }
    void press(QPoint p) { sendMouse(button, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
    void release(QPoint p) { sendMouse(button, QEvent::MouseButtonRelease, p); }
    void click(QPoint p) { press(p), release(p); }
};

} // namespace

TEST(SkinButton, SizeIsOneFrameOfTheClip)
{
    TSkinEngine engine;
    loadBuiltInSkin(engine);
    QWidget form;
    TSkinForm surface(&form);
    surface.setEngine(&engine);
    surface.setGraphicName("maincopy.bmp");
    TSkinButton next(&surface);
    next.setGraphicName("next.bmp");
    next.SetBounds(85, 35, 60, 60);
    EXPECT_EQ(next.geometry(), QRect(85, 35, 20, 18));
    EXPECT_EQ(next.ClipRect().Rect(), QRect(0, 0, 100, 18));
    next.ClipRect().setWidth(97);
    EXPECT_EQ(next.size(), QSize(19, 18));
    next.setGraphicName("newinfo.bmp"); // 60 x 11: the clip follows the new picture
    EXPECT_EQ(next.ClipRect().Rect(), QRect(0, 0, 60, 11));
    EXPECT_EQ(next.size(), QSize(12, 11));
    next.setGraphicName("none.bmp"); // no picture: the size asked for stands
    next.SetBounds(0, 0, 33, 22);
    EXPECT_EQ(next.size(), QSize(33, 22));
}

TEST(SkinButton, ClickAfterHotPressAndReleaseOnAHittingPixel)
{
    ButtonWindow w;
    w.move(QPoint(10, 9));
    EXPECT_TRUE(w.button->Hot());
    EXPECT_EQ(w.shownFrame(), 4);
    w.press(QPoint(10, 9));
    EXPECT_EQ(w.shownFrame(), 1);
    w.release(QPoint(10, 9));
    EXPECT_EQ(w.events, (QStringList{"down", "up", "click"}));
    EXPECT_EQ(w.shownFrame(), 4); // the pointer is still over it
    EXPECT_TRUE(w.button->Down()); // a bsButton press inverts Down
}

TEST(SkinButton, NoClickWithoutMovementOverIt)
{
    ButtonWindow w;
    w.press(QPoint(10, 9));
    w.release(QPoint(10, 9));
    EXPECT_EQ(w.events, (QStringList{"down", "up"}));
}

TEST(SkinButton, APressOnTheMaskColourDoesNothing)
{
    ButtonWindow w;
    w.move(QPoint(0, 0));
    EXPECT_FALSE(w.button->Hot());
    w.press(QPoint(0, 0));
    EXPECT_FALSE(w.button->Pressed());
    EXPECT_FALSE(w.button->Down());
    w.release(QPoint(0, 0));
    EXPECT_EQ(w.events, (QStringList{"down", "up"}));

    w.move(QPoint(1, 0)); // the neighbouring opaque pixel
    w.press(QPoint(1, 0));
    w.release(QPoint(1, 0));
    EXPECT_EQ(w.events.last(), "click");
}

TEST(SkinButton, DraggingOffGivesNoClick)
{
    ButtonWindow w;
    w.move(QPoint(10, 9));
    w.press(QPoint(10, 9));
    w.move(QPoint(60, 9), Qt::LeftButton);
    EXPECT_FALSE(w.button->Hot());
    w.move(QPoint(10, 9), Qt::LeftButton); // back on it, still held: not hot again
    w.release(QPoint(10, 9));
    EXPECT_FALSE(w.events.contains("click"));
    EXPECT_TRUE(w.button->Down());
    EXPECT_EQ(w.shownFrame(), 0);
}

TEST(SkinButton, DisabledFramesAndIgnoredPresses)
{
    ButtonWindow w;
    w.button->setEnabled(false);
    EXPECT_EQ(w.shownFrame(), 2);
    w.button->setDown(true);
    EXPECT_EQ(w.shownFrame(), 3);
    sendMouse(w.button, QEvent::MouseButtonPress, {10, 9});
    EXPECT_FALSE(w.button->Pressed());
}

TEST(SkinButton, ASwitchStaysDownAfterAClickAndUndoesAFailedPress)
{
    ButtonWindow w;
    w.button->setStyle(bsSwitch);
    w.move(QPoint(10, 9));
    w.click(QPoint(10, 9));
    EXPECT_TRUE(w.button->Down());
    w.move(QPoint(60, 9));
    EXPECT_EQ(w.shownFrame(), 1); // down shows pressed
    w.press(QPoint(10, 9)); // not hot
    w.release(QPoint(10, 9));
    EXPECT_TRUE(w.button->Down());
}

TEST(SkinButton, ShowsTheSurfaceAroundItsMaskColour)
{
    ButtonWindow w;
    w.button->Redraw();
    EXPECT_EQ(w.button->Face().pixel(0, 0), qRgb(50, 60, 70)); // the face of the window
    EXPECT_EQ(frameOf(w.button->Face().pixel(1, 0)), 0);
    w.button->setMaskColor(clNone);
    EXPECT_EQ(w.button->Face().pixel(0, 0), skinColorToRgb(buttonMask));
}

TEST(SkinControl, ParentMustBeASkinForm)
{
    const QString message = QString::fromUtf8("控件必须放置在 TSkinForm 组件上面.");
    QWidget plain;
    try {
        TSkinCheckBox box(&plain);
        FAIL() << "placed on a plain widget";
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), message);
    }
    SkinWindow w;
    TSkinButton button(w.surface);
    EXPECT_THROW(button.setParentSurface(&plain), AppError);
    EXPECT_EQ(button.parentWidget(), w.surface);
    EXPECT_EQ(button.Surface(), w.surface);
}

namespace {

struct CheckBoxWindow : SkinWindow {
    TSkinCheckBox* box;
    QList<TSkinCheckBoxState> seenOnClick;

    CheckBoxWindow() : SkinWindow({{"cb.bmp", strip(6, 10, 9, QColor(240, 240, 240))}})
    {
        box = new TSkinCheckBox(surface); // owned by the surface
        box->setGraphicName("cb.bmp");
        box->SetBounds(20, 20, 99, 99);
        QObject::connect(box, &TSkinCheckBox::clicked, [this] { seenOnClick << box->State(); });
        show();
    }
    void click(QPoint at = {5, 4})
    {
        sendMouse(box, QEvent::MouseButtonPress, at);
        sendMouse(box, QEvent::MouseButtonRelease, at);
    }
};

} // namespace

TEST(SkinCheckBox, StateChangesBeforeTheClickEvent)
{
    CheckBoxWindow w;
    EXPECT_EQ(w.box->size(), QSize(10, 9));
    w.click();
    w.click();
    EXPECT_EQ(w.seenOnClick, (QList<TSkinCheckBoxState>{vcChecked, vcUnchecked}));
    w.box->setAllowGrayed(true);
    w.click();
    w.click();
    w.click();
    EXPECT_EQ(w.seenOnClick.mid(2), (QList<TSkinCheckBoxState>{vcGrayed, vcChecked, vcUnchecked}));
    EXPECT_EQ(frameOf(w.box->Face().pixel(5, 4)), 0);
}

TEST(SkinCheckBox, ProgramChangesFireNoClickAndPickTheFrame)
{
    CheckBoxWindow w;
    w.box->setChecked(true);
    EXPECT_EQ(frameOf(w.box->Face().pixel(5, 4)), 1);
    w.box->setState(vcGrayed);
    w.box->setEnabled(false);
    EXPECT_EQ(frameOf(w.box->Face().pixel(5, 4)), 5);
    EXPECT_TRUE(w.seenOnClick.isEmpty());
}

TEST(SkinCheckBox, PressAndReleaseMustBothHitTheBox)
{
    CheckBoxWindow w;
    w.box->setMaskColor(buttonMask);
    w.click({0, 0}); // the frame's mask-colour pixel
    sendMouse(w.box, QEvent::MouseButtonPress, {5, 4});
    sendMouse(w.box, QEvent::MouseButtonRelease, {40, 4});
    EXPECT_TRUE(w.seenOnClick.isEmpty());
    EXPECT_EQ(w.box->State(), vcUnchecked);
}

TEST(SkinCheckBox, ACaptionWidensTheControl)
{
    CheckBoxWindow w;
    w.box->setCaption("Shuffle");
    const QFontMetrics metrics(w.box->font());
    EXPECT_EQ(w.box->width(), 10 + 5 + metrics.horizontalAdvance("Shuffle") + 4);
    EXPECT_EQ(w.box->height(), std::max(9, metrics.height() + 4));
    EXPECT_EQ(w.box->BoxRect(), QRect(0, (w.box->height() - 9) / 2, 10, 9));
    w.box->setSpacing(8);
    EXPECT_EQ(w.box->width(), 10 + 8 + metrics.horizontalAdvance("Shuffle") + 4);
    w.box->setCaption("   ");
    EXPECT_EQ(w.box->size(), QSize(10, 9));
}

TEST(SkinCheckBox, TheSecondPressOfADoubleClickCountsToo)
{
    CheckBoxWindow w;
    sendMouse(w.box, QEvent::MouseButtonPress, {5, 4});
    sendMouse(w.box, QEvent::MouseButtonRelease, {5, 4});
    sendMouse(w.box, QEvent::MouseButtonDblClick, {5, 4});
    sendMouse(w.box, QEvent::MouseButtonRelease, {5, 4});
    EXPECT_EQ(w.seenOnClick, (QList<TSkinCheckBoxState>{vcChecked, vcUnchecked}));
}
