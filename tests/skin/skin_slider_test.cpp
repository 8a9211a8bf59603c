#include "skin_image_text.h"
#include "skin_slider.h"
#include "skin_test_support.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace skintest;

namespace {

// The volume slider of the main window: 59 x 8, thumb strip 20 x 6, 0..200.
struct SliderWindow : SkinWindow {
    TSkinSlider* slider;

    SliderWindow() : SkinWindow({{"vol.bmp", strip(2, 10, 6)}})
    {
        slider = new TSkinSlider(surface); // owned by the surface
        slider->setGraphicName("vol.bmp");
        slider->SetBounds(145, 49, 59, 8);
        slider->setMaxValue(200);
        show();
    }
    void press(int x, int y = 4) { sendMouse(slider, QEvent::MouseButtonPress, {x, y}); }
    void drag(int x, int y = 4) { sendMouse(slider, QEvent::MouseMove, {x, y}, Qt::NoButton, Qt::LeftButton); }
    void release(int x, int y = 4) { sendMouse(slider, QEvent::MouseButtonRelease, {x, y}); }
};

} // namespace

TEST(SkinSlider, PositionIsClampedAndReportsRealChangesOnly)
{
    SliderWindow w;
    QSignalSpy changes(w.slider, &TSkinSlider::changed);
    w.slider->setPosition(250);
    EXPECT_EQ(w.slider->Position(), 200);
    w.slider->setPosition(200);
    EXPECT_EQ(changes.count(), 1);
    w.slider->setMinValue(200); // not below MaxValue: ignored
    w.slider->setMinValue(300);
    EXPECT_EQ(w.slider->MinValue(), 0);
    w.slider->setMaxValue(50); // below Position: Position follows
    EXPECT_EQ(w.slider->Position(), 50);
    EXPECT_EQ(changes.count(), 2);
    w.slider->setMaxValue(0); // not above MinValue: ignored
    EXPECT_EQ(w.slider->MaxValue(), 50);
    w.slider->setMinValue(-10);
    w.slider->setPosition(-40);
    EXPECT_EQ(w.slider->Position(), -10);
}

TEST(SkinSlider, ThumbFollowsPositionAndIsDrawnFromItsFrame)
{
    SliderWindow w;
    w.slider->setPosition(100);
    EXPECT_EQ(w.slider->ThumbRect(), QRect(24, 1, 10, 6));
    EXPECT_EQ(frameOf(w.slider->Face().pixel(28, 3)), 0);
    EXPECT_EQ(w.slider->Face().pixel(10, 3), qRgb(50, 60, 70)); // the track is the face's
    w.slider->setEnabled(false);
    EXPECT_EQ(frameOf(w.slider->Face().pixel(28, 3)), 1);
}

TEST(SkinSlider, APressBesideTheThumbJumpsWithoutDragging)
{
    SliderWindow w;
    QSignalSpy changes(w.slider, &TSkinSlider::changed);
    int positionSeenByMouseDown = -1;
    QObject::connect(w.slider, &TSkinSlider::mouseDown, [&] { positionSeenByMouseDown = w.slider->Position(); });
    w.press(30);
    EXPECT_EQ(positionSeenByMouseDown, 0);
    EXPECT_EQ(w.slider->Position(), 102);
    EXPECT_FALSE(w.slider->Dragging());
    w.drag(50);
    EXPECT_EQ(w.slider->Position(), 102); // no drag started
    w.release(50);
    EXPECT_EQ(changes.count(), 1);
}

TEST(SkinSlider, DraggingPastEitherEndPinsTheValue)
{
    SliderWindow w;
    w.slider->setPosition(100); // thumb at 24 .. 33
    int positionSeenByMouseMove = -1;
    QObject::connect(w.slider, &TSkinSlider::mouseMove, [&] { positionSeenByMouseMove = w.slider->Position(); });
    w.press(28);
    EXPECT_TRUE(w.slider->Dragging());
    EXPECT_EQ(w.slider->Position(), 100);
    w.drag(-300);
    EXPECT_EQ(w.slider->Position(), 0);
    EXPECT_EQ(positionSeenByMouseMove, 0);
    w.drag(600);
    EXPECT_EQ(w.slider->Position(), 200);
    w.drag(28); // the grab point keeps its place on the thumb
    EXPECT_EQ(w.slider->Position(), 98);
    w.release(28);
    EXPECT_FALSE(w.slider->Dragging());
    w.drag(0);
    EXPECT_EQ(w.slider->Position(), 98);
}

TEST(SkinSlider, VerticalHasItsMinimumAtTheBottom)
{
    SkinWindow w({{"thumb.bmp", strip(2, 6, 10)}});
    TSkinSlider slider(w.surface);
    slider.setGraphicName("thumb.bmp");
    slider.SetBounds(0, 0, 8, 59);
    slider.setDirection(sdVert);
    slider.setMaxValue(200);
    EXPECT_EQ(slider.ThumbRect(), QRect(1, 49, 6, 10));
    w.show();
    sendMouse(&slider, QEvent::MouseButtonPress, {4, 5}); // near the top: the maximum
    EXPECT_EQ(slider.Position(), 200);
}

namespace {

struct ClockWindow : SkinWindow {
    TSkinImageText* clock;

    ClockWindow() : SkinWindow({{"dig1.bmp", strip(12, 7, 13)}})
    {
        clock = new TSkinImageText(surface); // owned by the surface
        clock->setGraphicName("dig1.bmp");
        clock->SetBounds(156, 11, 46, 17);
        clock->setLayout("1234567890:-");
        show();
    }
    QList<int> cellsAt(const QList<int>& xs) const
    {
        QList<int> cells;
        for (int x : xs)
            cells << frameOf(clock->Face().pixel(x + 3, 2 + 6));
        return cells;
    }
};

} // namespace

TEST(SkinImageText, ClockCellsAdvanceByCellAndSpacing)
{
    ClockWindow w;
    EXPECT_EQ(w.clock->size(), QSize(46, 17)); // never taken from the picture
    w.clock->setText("00:00");
    EXPECT_EQ(w.cellsAt({0, 9, 18, 27, 36}), (QList<int>{9, 9, 10, 9, 9}));
    EXPECT_EQ(frameOf(w.clock->Face().pixel(3, 1)), -1); // above the cells: the face
    EXPECT_EQ(frameOf(w.clock->Face().pixel(8, 8)), -1); // the gap between cells
    w.clock->setText("12:3-");
    EXPECT_EQ(w.cellsAt({0, 9, 18, 27, 36}), (QList<int>{0, 1, 10, 2, 11}));
    w.clock->setText("1 2");
    EXPECT_EQ(w.cellsAt({0, 9, 18}), (QList<int>{0, -1, 1}));
    w.clock->setLayout("");
    EXPECT_EQ(w.cellsAt({0, 9, 18}), (QList<int>{-1, -1, -1}));
}

TEST(SkinImageText, DraggingTheTextMovesTheWindow)
{
    ClockWindow w;
    QSignalSpy moves(w.clock, &TSkinImageText::formDragStarted);
    sendMouse(w.clock, QEvent::MouseButtonPress, {5, 5});
    sendMouse(w.clock, QEvent::MouseMove, {25, 5}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(moves.count(), 1);
    sendMouse(w.clock, QEvent::MouseButtonRelease, {25, 5});
    w.clock->setFormDrag(false);
    sendMouse(w.clock, QEvent::MouseButtonPress, {5, 5});
    sendMouse(w.clock, QEvent::MouseMove, {25, 5}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(moves.count(), 1);
}
