#pragma once

#include "skin_color.h"
#include "skin_engine.h"
#include "skin_form.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace skintest {

inline const TColor faceMask = skinColor(0, 102, 0);
inline const TColor buttonMask = skinColor(240, 240, 240);

inline QImage solid(int w, int h, QColor color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// A strip of up to 25 frames, frame i filled with the grey level 10 * (i + 1), so a
// pixel tells which frame was drawn; the top-left pixel of every frame has
// the colour corner.
inline QImage strip(int frames, int fw, int fh, QColor corner = QColor(240, 240, 240))
{
    QImage image(frames * fw, fh, QImage::Format_RGB32);
    for (int i = 0; i < frames; ++i) {
        for (int y = 0; y < fh; ++y)
            for (int x = 0; x < fw; ++x)
                image.setPixelColor(i * fw + x, y, QColor(10 * (i + 1), 10 * (i + 1), 10 * (i + 1)));
        image.setPixelColor(i * fw, 0, corner);
    }
    return image;
}

// The frame a grey pixel came from, or -1.
inline int frameOf(QRgb pixel)
{
    const int level = qRed(pixel);
    if (qGreen(pixel) != level || qBlue(pixel) != level || level % 10 != 0 || level == 0 || level > 250)
        return -1;
    return level / 10 - 1;
}

// A form with a surface on it, an engine holding the given pictures and a
// plain 200 x 100 face named "face.bmp".
struct SkinWindow {
    TSkinEngine engine;
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TSkinForm* surface = nullptr;

    explicit SkinWindow(std::initializer_list<std::pair<QString, QImage>> pictures = {})
    {
        engine.Graphics().Add(TSkinGraphic("face.bmp", solid(200, 100, QColor(50, 60, 70))));
        for (const auto& [name, image] : pictures)
            engine.Graphics().Add(TSkinGraphic(name, image));
        surface = new TSkinForm(form.get()); // owned by the form
        surface->setEngine(&engine);
        surface->setGraphicName("face.bmp");
    }
    ~SkinWindow() { form.reset(); }

    void show()
    {
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            ADD_FAILURE() << "the window was not shown";
    }
};

inline void sendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
                      Qt::MouseButtons held = Qt::NoButton)
{
    const QPointF local(pos);
    const QPointF global(widget->mapToGlobal(pos));
    QMouseEvent event(type, local, local, global, button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A click as the pointer gives it: a skinned button takes a press only when
// the pointer came over it first.
inline void click(QWidget* widget, QPoint pos)
{
    sendMouse(widget, QEvent::MouseMove, pos, Qt::NoButton);
    sendMouse(widget, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, pos);
}

// A pointer event at a place on the screen, as the pointer travels while the
// window moves under it.
inline void sendMouseAt(QWidget* widget, QEvent::Type type, QPoint globalPos, Qt::MouseButton button = Qt::LeftButton,
                        Qt::MouseButtons held = Qt::NoButton)
{
    const QPointF local(widget->mapFromGlobal(globalPos));
    QMouseEvent event(type, local, local, QPointF(globalPos), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace skintest
