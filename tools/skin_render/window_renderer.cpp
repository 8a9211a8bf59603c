#include "window_renderer.h"

#include "skin_button.h"
#include "skin_check_box.h"
#include "skin_engine.h"
#include "skin_form.h"
#include "skin_image_text.h"
#include "skin_slider.h"
#include "window_layouts.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <memory>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

struct Window {
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TSkinForm* surface = nullptr;
    QHash<QString, std::pair<ControlKind, TSkinSkinGraphicControl*>> controls;
};

TSkinSkinGraphicControl* makeControl(const ControlLayout& c, TSkinForm* surface)
{
    // Each control is owned by the surface it sits on.
    switch (c.kind) {
    case ControlKind::Button:
        return new TSkinButton(surface);
    case ControlKind::CheckBox: {
        auto* box = new TSkinCheckBox(surface);
        box->setChecked(c.checked);
        return box;
    }
    case ControlKind::Slider: {
        auto* slider = new TSkinSlider(surface);
        slider->setMaxValue(c.maxValue);
        return slider;
    }
    case ControlKind::Text: {
        auto* text = new TSkinImageText(surface);
        text->setLayout(c.layout);
        text->setText(c.text);
        return text;
    }
    }
    return nullptr;
}

void addTitleLine(const WindowLayout& layout, TSkinForm* surface)
{
    if (layout.titlePanel.isEmpty())
        return;
    auto* panel = new QWidget(surface); // owned by the surface
    panel->setGeometry(layout.titlePanel);
    panel->setAutoFillBackground(true);
    panel->setStyleSheet("background: black;");
    auto* label = new QLabel(layout.titleText, panel);
    QFont font = label->font();
    font.setPointSize(8);
    label->setFont(font);
    label->setStyleSheet("color: rgb(102, 204, 102); background: transparent;");
    label->move(0, 2);
    label->adjustSize();
}

std::unique_ptr<Window> build(TSkinEngine& engine, const WindowLayout& layout)
{
    auto window = std::make_unique<Window>();
    window->surface = new TSkinForm(window->form.get()); // owned by the form
    window->surface->beginLoading();
    window->surface->setEngine(&engine);
    window->surface->setGraphicName(layout.face);
    window->surface->setMaskColor(skinColor(0, 102, 0));
    for (const ControlLayout& c : layout.controls) {
        TSkinSkinGraphicControl* control = makeControl(c, window->surface);
        control->setObjectName(c.name);
        control->setGraphicName(c.graphic);
        // As a window description does: the whole strip is the clip.
        const int index = engine.Graphics().IndexOf(c.graphic);
        if (index >= 0)
            control->setClipRect(QRect(QPoint(0, 0), engine.Graphics().Items(index)->Bitmap().size()));
        control->setMaskColor(c.mask);
        control->SetBounds(c.bounds.x(), c.bounds.y(), c.bounds.width(), c.bounds.height());
        control->setVisible(!c.hidden);
        window->controls.insert(c.name, {c.kind, control});
    }
    window->surface->endLoading();
    addTitleLine(layout, window->surface);
    window->form->show();
    if (!QTest::qWaitForWindowExposed(window->form.get()))
        fail("the window was not shown");
    return window;
}

void sendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(pos), QPointF(pos), QPointF(widget->mapToGlobal(pos)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void setButtonState(TSkinButton* button, const QString& state)
{
    const QPoint centre = button->rect().center();
    if (state == "hot" || state == "pressed")
        sendMouse(button, QEvent::MouseMove, centre, Qt::NoButton);
    if (state == "pressed")
        sendMouse(button, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    else if (state == "down")
        button->setDown(true);
    else if (state == "disabled" || state == "disabled-down") {
        button->setDown(state == "disabled-down");
        button->setEnabled(false);
    } else if (state != "up" && state != "hot")
        fail("unknown button state " + state);
}

void setCheckBoxState(TSkinCheckBox* box, QString state)
{
    if (state.startsWith("disabled")) {
        box->setEnabled(false);
        state = state.mid(9);
        if (state.isEmpty())
            state = "unchecked";
    }
    if (state == "checked")
        box->setState(vcChecked);
    else if (state == "grayed")
        box->setState(vcGrayed);
    else if (state == "unchecked")
        box->setState(vcUnchecked);
    else
        fail("unknown check box state " + state);
}

void setSliderState(TSkinSlider* slider, const QString& state)
{
    bool number = false;
    const int value = state.toInt(&number);
    if (number)
        slider->setPosition(value);
    else if (state == "disabled")
        slider->setEnabled(false);
    else
        fail("unknown slider state " + state);
}

void applyState(Window& window, const QString& assignment)
{
    const QString name = assignment.section('=', 0, 0);
    const QString state = assignment.section('=', 1);
    if (!window.controls.contains(name))
        fail("no control " + name);
    const auto [kind, control] = window.controls.value(name);
    switch (kind) {
    case ControlKind::Button:
        setButtonState(static_cast<TSkinButton*>(control), state);
        break;
    case ControlKind::CheckBox:
        setCheckBoxState(static_cast<TSkinCheckBox*>(control), state);
        break;
    case ControlKind::Slider:
        setSliderState(static_cast<TSkinSlider*>(control), state);
        break;
    case ControlKind::Text:
        static_cast<TSkinImageText*>(control)->setText(state);
        break;
    }
}

// Transparent outside the window's shape, as a person would see it.
QImage cutToShape(const QImage& grabbed, const QRegion& shape)
{
    QImage picture = grabbed.convertToFormat(QImage::Format_ARGB32);
    if (shape.isEmpty())
        return picture;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (!shape.contains(QPoint(x, y)))
                picture.setPixel(x, y, qRgba(0, 0, 0, 0));
    return picture;
}

} // namespace

QImage renderWindow(TSkinEngine& engine, const QString& name, const QStringList& states, int scale)
{
    for (const WindowLayout& layout : windowLayouts()) {
        if (layout.name != name)
            continue;
        const auto window = build(engine, layout);
        for (const QString& state : states)
            applyState(*window, state);
        const QImage picture = cutToShape(window->form->grab().toImage(), window->form->mask());
        return picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    fail("no window " + name);
}
