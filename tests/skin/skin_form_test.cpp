#include "app_error.h"
#include "built_in_skin.h"
#include "skin_button.h"
#include "skin_image_text.h"
#include "skin_test_support.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace skintest;

namespace {

// A 6 x 4 face whose first and last rows are mask colour.
QImage framedFace()
{
    QImage image = solid(6, 4, QColor(90, 90, 90));
    for (int x = 0; x < 6; ++x) {
        image.setPixel(x, 0, skinColorToRgb(faceMask));
        image.setPixel(x, 3, skinColorToRgb(faceMask));
    }
    return image;
}

} // namespace

TEST(SkinForm, ParentMustBeAFormAndBecomesBorderless)
{
    QWidget form;
    QWidget inner(&form);
    TSkinForm surface;
    try {
        surface.setParentForm(&inner);
        FAIL() << "placed on a child widget";
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), "TSkinSkin needs to be placed on a form.");
    }
    EXPECT_EQ(surface.parentWidget(), nullptr);
    surface.setParentForm(&form);
    EXPECT_EQ(surface.parentWidget(), &form);
    EXPECT_EQ(surface.ParentForm(), &form);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_THROW(surface.setParentForm(&inner), AppError);
    EXPECT_EQ(surface.parentWidget(), &form);
    surface.setParentForm(nullptr); // removing the parent is allowed
    EXPECT_EQ(surface.ParentForm(), nullptr);
}

TEST(SkinForm, BoundsSnapToTheOriginAndThePicture)
{
    SkinWindow w({{"small.bmp", solid(40, 30, Qt::gray)}});
    w.surface->SetBounds(10, 10, 50, 50);
    EXPECT_EQ(w.surface->geometry(), QRect(0, 0, 200, 100));
    EXPECT_EQ(w.form->size(), QSize(200, 100));

    w.surface->setGraphicName("small.bmp");
    EXPECT_EQ(w.surface->geometry(), QRect(0, 0, 40, 30));
    EXPECT_EQ(w.form->size(), QSize(40, 30));

    w.surface->setGraphicName("missing.bmp"); // no picture: the asked size stands
    w.surface->SetBounds(10, 10, 50, 60);
    EXPECT_EQ(w.surface->geometry(), QRect(0, 0, 50, 60));
    EXPECT_EQ(w.surface->Graphic(), nullptr);
}

TEST(SkinForm, ShapeFollowsThePictureAndTheMaskColour)
{
    SkinWindow w({{"framed.bmp", framedFace()}});
    w.surface->setGraphicName("framed.bmp");
    EXPECT_EQ(w.surface->Shape().Size(), 0); // MaskColor clNone: rectangular
    EXPECT_TRUE(w.form->mask().isEmpty());

    w.surface->setMaskColor(faceMask);
    EXPECT_EQ(w.surface->Shape().RectCount(), 2);
    EXPECT_TRUE((w.form->mask() ^ QRegion(0, 1, 6, 2)).isEmpty());

    w.surface->setMaskColor(clNone);
    EXPECT_TRUE(w.form->mask().isEmpty());
    w.surface->setMaskColor(faceMask);
    EXPECT_EQ(w.surface->Shape().RectCount(), 2);

    // A picture of mask colour only leaves the window rectangular.
    w.engine.Graphics().Add(TSkinGraphic("green.bmp", solid(5, 5, QColor(0, 102, 0))));
    w.surface->setGraphicName("green.bmp");
    EXPECT_EQ(w.surface->Shape().Size(), 0);
    EXPECT_TRUE(w.form->mask().isEmpty());
}

TEST(SkinForm, SameNameDoesNothingAnotherCaseRefreshes)
{
    SkinWindow w;
    {
        // Changing the picture inside an open bracket tells nobody, so only
        // a refresh of the surface's own shows the new size.
        TSkinUpdateBracket quiet(w.engine.Graphics());
        w.engine.Graphics().Items(0)->setBitmap(solid(120, 40, Qt::gray));
        w.surface->setGraphicName("face.bmp");
        EXPECT_EQ(w.surface->size(), QSize(200, 100));
        w.surface->setGraphicName("FACE.BMP");
        EXPECT_EQ(w.surface->size(), QSize(120, 40));
    }
}

TEST(SkinForm, StoreChangesAndLoadingRefreshOnce)
{
    TSkinEngine engine;
    engine.Graphics().Add(TSkinGraphic("face.bmp", solid(80, 20, Qt::gray)));
    QWidget form;
    TSkinForm surface(&form);
    surface.beginLoading();
    surface.setEngine(&engine);
    surface.setGraphicName("face.bmp");
    surface.setMaskColor(faceMask);
    EXPECT_EQ(surface.size(), QSize(300, 200)); // nothing happens while loading
    surface.endLoading();
    EXPECT_EQ(surface.size(), QSize(80, 20));

    TSkinGraphics replacement;
    replacement.Add(TSkinGraphic("face.bmp", solid(30, 10, Qt::gray)));
    engine.setGraphics(replacement);
    EXPECT_EQ(surface.size(), QSize(30, 10));
    EXPECT_EQ(form.size(), QSize(30, 10));
}

TEST(SkinForm, AnEngineGoingAwayLeavesNoPicture)
{
    QWidget form;
    TSkinForm surface(&form);
    {
        TSkinEngine engine;
        engine.Graphics().Add(TSkinGraphic("face.bmp", solid(80, 20, Qt::gray)));
        surface.setEngine(&engine);
        surface.setGraphicName("face.bmp");
        EXPECT_NE(surface.Graphic(), nullptr);
    }
    EXPECT_EQ(surface.Engine(), nullptr);
    EXPECT_EQ(surface.Graphic(), nullptr);
    EXPECT_EQ(surface.FindGraphic("face.bmp"), nullptr);
}

TEST(SkinForm, PaintsThePictureOrAPlaceholder)
{
    SkinWindow w;
    EXPECT_EQ(w.surface->grab().toImage().pixel(100, 50), qRgb(50, 60, 70));
    w.surface->setGraphicName("nothing.bmp");
    const QImage placeholder = w.surface->grab().toImage();
    EXPECT_EQ(placeholder.pixelColor(100, 50), w.surface->palette().color(QPalette::Window));
    int outline = 0; // the dotted outline along the top edge
    for (int x = 0; x < placeholder.width(); ++x)
        outline += placeholder.pixelColor(x, 0) != w.surface->palette().color(QPalette::Window);
    EXPECT_GT(outline, placeholder.width() / 4);
}

TEST(SkinForm, ALeftDragOnTheFaceMovesTheWindow)
{
    SkinWindow w;
    w.show();
    QSignalSpy moves(w.surface, &TSkinForm::formDragStarted);
    QSignalSpy downs(w.surface, &TSkinForm::mouseDown);
    QSignalSpy clicks(w.surface, &TSkinForm::clicked);
    const QPoint start = w.form->pos();

    sendMouse(w.surface, QEvent::MouseButtonPress, {20, 20});
    sendMouse(w.surface, QEvent::MouseMove, {40, 20}, Qt::NoButton, Qt::LeftButton);
    sendMouse(w.surface, QEvent::MouseButtonRelease, {20, 20}); // the face moved with the pointer
    EXPECT_EQ(moves.count(), 1);
    EXPECT_EQ(w.form->pos(), start + QPoint(20, 0));
    EXPECT_EQ(downs.count(), 1);
    EXPECT_EQ(clicks.count(), 0); // a drag is no click

    w.surface->setFormDrag(false);
    sendMouse(w.surface, QEvent::MouseButtonPress, {20, 20});
    sendMouse(w.surface, QEvent::MouseMove, {40, 20}, Qt::NoButton, Qt::LeftButton);
    sendMouse(w.surface, QEvent::MouseButtonRelease, {40, 20});
    EXPECT_EQ(moves.count(), 1);
    EXPECT_EQ(downs.count(), 2); // the press still reaches its handler
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(w.form->pos(), start + QPoint(20, 0));

    w.surface->setFormDrag(true); // a right drag never moves it
    sendMouse(w.surface, QEvent::MouseButtonPress, {20, 20}, Qt::RightButton);
    sendMouse(w.surface, QEvent::MouseMove, {40, 20}, Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(moves.count(), 1);
    EXPECT_EQ(w.form->pos(), start + QPoint(20, 0));
}

TEST(SkinForm, DraggingTheFaceOrTheClockMovesTheWindowByTheWholeTravel)
{
    for (const bool onClock : {false, true}) {
        SkinWindow w({{"dig1.bmp", strip(12, 7, 13)}});
        auto* clock = new TSkinImageText(w.surface); // owned by the surface
        clock->setGraphicName("dig1.bmp");
        clock->SetBounds(150, 10, 46, 17);
        w.form->move(223, 133);
        w.show();
        QWidget* target = onClock ? static_cast<QWidget*>(clock) : w.surface;
        const char* what = onClock ? "clock" : "face";
        QSignalSpy clicks(w.surface, &TSkinForm::clicked);
        const QPoint start = w.form->pos();
        const QPoint press = target->mapToGlobal(QPoint(5, 5));

        sendMouseAt(target, QEvent::MouseButtonPress, press);
        sendMouseAt(target, QEvent::MouseMove, press + QPoint(1, 1), Qt::NoButton, Qt::LeftButton);
        sendMouseAt(target, QEvent::MouseButtonRelease, press + QPoint(1, 1));
        EXPECT_EQ(w.form->pos(), start) << what << ": a click stays put";
        EXPECT_EQ(clicks.count(), onClock ? 0 : 1) << what;

        sendMouseAt(target, QEvent::MouseButtonPress, press);
        for (const QPoint travel : {QPoint(1, 1), QPoint(10, 10), QPoint(100, 80), QPoint(-40, 7)}) {
            sendMouseAt(target, QEvent::MouseMove, press + travel, Qt::NoButton, Qt::LeftButton);
            const QPoint moved = travel.manhattanLength() < 3 ? QPoint() : travel;
            EXPECT_EQ(w.form->pos(), start + moved) << what << " travel " << travel.x() << "," << travel.y();
        }
        sendMouseAt(target, QEvent::MouseButtonRelease, press + QPoint(-40, 7));
        sendMouseAt(target, QEvent::MouseMove, press + QPoint(60, 60));
        EXPECT_EQ(w.form->pos(), start + QPoint(-40, 7)) << what << ": released";
        EXPECT_EQ(clicks.count(), onClock ? 0 : 1) << what << ": a drag is no click";
    }
}

TEST(SkinForm, DoubleClickAndPopupMenu)
{
    SkinWindow w;
    w.show();
    QSignalSpy doubles(w.surface, &TSkinForm::doubleClicked);
    QTest::mouseDClick(w.surface, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(doubles.count(), 1);

    QMenu menu;
    menu.addAction("Play");
    w.surface->setPopupMenu(&menu);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), w.surface->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(w.surface, &event);
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
}

TEST(SkinForm, ControlsAreResolvedAgainKeepingTheirClip)
{
    SkinWindow w({{"btn.bmp", strip(5, 20, 18)}});
    TSkinButton button(w.surface);
    button.setGraphicName("btn.bmp");
    button.setClipRect(QRect(0, 0, 50, 18));
    EXPECT_EQ(button.size(), QSize(10, 18));

    TSkinGraphics replacement;
    replacement.Add(TSkinGraphic("face.bmp", solid(200, 100, Qt::gray)));
    replacement.Add(TSkinGraphic("BTN.bmp", strip(5, 30, 12)));
    w.engine.setGraphics(replacement);
    EXPECT_EQ(button.ClipRect().Rect(), QRect(0, 0, 50, 18));
    EXPECT_EQ(button.Graphic(), w.engine.Graphics().Items(1));
}

TEST(SkinForm, TheBuiltInFacesShapeAndSizeTheWindow)
{
    TSkinEngine engine;
    loadBuiltInSkin(engine);
    QWidget form;
    TSkinForm surface(&form);
    surface.setEngine(&engine);
    surface.setMaskColor(faceMask);
    const struct {
        const char* face;
        QSize size;
        int rects;
    } faces[] = {{"maincopy.bmp", {340, 59}, 59},
                 {"maincopyMin.bmp", {340, 30}, 28},
                 {"maincopy.bmp", {340, 59}, 59},
                 {"main_list.bmp", {317, 300}, 296}};
    for (const auto& f : faces) {
        surface.setGraphicName(f.face);
        EXPECT_EQ(surface.geometry(), QRect(QPoint(0, 0), f.size)) << f.face;
        EXPECT_EQ(form.size(), f.size) << f.face;
        EXPECT_EQ(surface.Shape().RectCount(), f.rects) << f.face;
        EXPECT_EQ(surface.Shape().Size(), TRgnData::headerSize + TRgnData::rectSize * f.rects) << f.face;
        EXPECT_FALSE(form.mask().contains(QPoint(0, 0))) << f.face;
        EXPECT_TRUE(form.mask().contains(QPoint(f.size.width() / 2, f.size.height() / 2))) << f.face;
    }
}

TEST(SkinForm, SeeThroughFacesShowExactlyTheShapeThatTakesTheInput)
{
    TSkinEngine engine;
    loadBuiltInSkin(engine);
    for (auto kind : {TSkinForm::ShapeKind::WindowShape, TSkinForm::ShapeKind::SeeThrough}) {
        const bool seeThrough = kind == TSkinForm::ShapeKind::SeeThrough;
        QWidget form;
        TSkinForm surface(&form, kind);
        surface.setEngine(&engine);
        surface.setMaskColor(faceMask);
        EXPECT_EQ(form.testAttribute(Qt::WA_TranslucentBackground), seeThrough);
        for (const char* face : {"maincopy.bmp", "maincopyMin.bmp", "main_list.bmp", "maincopy.bmp"}) {
            surface.setGraphicName(face);
            const QImage shown = form.grab().toImage();
            ASSERT_EQ(shown.size(), form.size()) << face;
            EXPECT_TRUE(form.mask().contains(QPoint(form.width() / 2, form.height() / 2))) << face;
            if (!seeThrough) {
                // The X shape hides the mask colour; the picture itself is drawn whole.
                EXPECT_EQ(shown.pixel(0, 0), skinColorToRgb(faceMask)) << face;
                continue;
            }
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    ASSERT_EQ(qAlpha(shown.pixel(x, y)) == 255, form.mask().contains(QPoint(x, y)))
                        << face << " at " << x << "," << y;
        }
    }
}
