#include "skin_image_text.h"
#include "skin_slider.h"
#include "skin_test_support.h"

#include <QPaintEvent>
#include <QSignalSpy>
#include <functional>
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

// A face whose every pixel tells where it lies and which face it is.
QImage coordinateFace(int w, int h, int faceId)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x % 256, y * 4, faceId));
    return image;
}

// The main window's seek bar, moved as the window switches between its
// normal and mini faces.
struct ModeWindow : SkinWindow {
    TSkinSlider* filebar;

    ModeWindow()
        : SkinWindow({{"maincopy.bmp", coordinateFace(340, 59, 100)},
                      {"maincopyMin.bmp", coordinateFace(340, 30, 200)},
                      {"vol.bmp", strip(2, 10, 6)}})
    {
        surface->setGraphicName("maincopy.bmp");
        filebar = new TSkinSlider(surface); // owned by the surface
        filebar->setGraphicName("vol.bmp");
        filebar->setMaxValue(1000);
        filebar->SetBounds(219, 49, 113, 8);
        filebar->setPosition(500);
        show();
        QApplication::processEvents();
    }
    // As the main window switches its display mode.
    void switchTo(const char* face, QPoint place)
    {
        surface->setGraphicName(face);
        filebar->SetBounds(place.x(), place.y(), 113, 8);
        QApplication::processEvents();
    }
    // Something passes over the window and it is painted anew.
    void paintAgain()
    {
        surface->update();
        QApplication::processEvents();
    }
};

int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

} // namespace

TEST(SkinSlider, TrackShowsTheCurrentFaceAfterAModeRoundTrip)
{
    ModeWindow w;
    w.switchTo("maincopyMin.bmp", {220, 21});
    EXPECT_EQ(w.filebar->Face().pixel(0, 0), coordinateFace(340, 30, 200).pixel(220, 21));
    w.paintAgain();
    w.switchTo("maincopy.bmp", {219, 49});
    ModeWindow fresh;
    EXPECT_EQ(differingPixels(w.filebar->Face(), fresh.filebar->Face()), 0);
    // The playing clip moves the thumb: the track stays right.
    w.filebar->setPosition(100);
    fresh.filebar->setPosition(100);
    EXPECT_EQ(differingPixels(w.filebar->Face(), fresh.filebar->Face()), 0);
}

TEST(SkinSlider, ARedrawShowsWhatLiesUnderTheSliderNow)
{
    const QImage normal = coordinateFace(340, 59, 100);
    const QImage mini = coordinateFace(340, 30, 200);
    const struct {
        const char* what;
        std::function<void(ModeWindow&)> change;
        QRgb track;
    } cases[] = {
        {"moved on the same face", [](ModeWindow& w) { w.filebar->SetBounds(100, 10, 113, 8); }, normal.pixel(100, 10)},
        {"left in place under another face", [](ModeWindow& w) {
             w.filebar->SetBounds(10, 5, 113, 8);
             QApplication::processEvents();
             w.surface->setGraphicName("maincopyMin.bmp");
         }, mini.pixel(10, 5)},
    };
    for (const auto& c : cases) {
        ModeWindow w;
        c.change(w);
        w.filebar->setPosition(600);
        EXPECT_EQ(w.filebar->Face().pixel(0, 0), c.track) << c.what;
    }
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

namespace {

// The area of each paint a control gets.
struct PaintLog : QObject {
    QList<QRegion> paints;
    explicit PaintLog(QWidget* control) { control->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            paints << static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

} // namespace

// A playing clip moves the seek bar's position each second and the clock's
// text: a position whose thumb stays on its pixel draws nothing, a moved thumb
// draws where it was and is, and a clock draws only the cells that changed.
TEST(SkinRedraw, OnlyWhatChangedIsDrawn)
{
    SliderWindow w;
    w.slider->setMaxValue(1000);   // the seek bar's scale
    w.slider->setPosition(510);
    PaintLog slider(w.slider);
    const QRect before = w.slider->ThumbRect();
    int position = 510;
    while (w.slider->ThumbRect() == before && position < 1000)
        w.slider->setPosition(++position);
    ASSERT_GT(position, 512);   // some steps kept the thumb on its pixel
    ASSERT_EQ(slider.paints.size(), 1);
    EXPECT_EQ(slider.paints[0], QRegion(before.united(w.slider->ThumbRect())));

    ClockWindow c;
    c.clock->setText("00:03");
    PaintLog clock(c.clock);
    const struct {
        const char* text;
        QRegion drawn;
    } steps[] = {
        {"00:04", QRegion(36, 2, 7, 13)},
        {"00:04", QRegion()},
        {"10:04", QRegion(0, 2, 7, 13)},
        {"1:04", c.clock->visibleRegion()},   // a text of another length moves every cell
    };
    for (const auto& step : steps) {
        clock.paints.clear();
        c.clock->setText(step.text);
        EXPECT_EQ(clock.paints.isEmpty() ? QRegion() : clock.paints.value(0), step.drawn) << step.text;
        EXPECT_LE(clock.paints.size(), 1) << step.text;
    }
    EXPECT_EQ(c.cellsAt({0, 9, 18, 27}), (QList<int>{0, 10, 9, 3}));   // "1:04" drawn whole
}
