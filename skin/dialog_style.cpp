#include "dialog_style.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace {

// The face's greens: the lit text and the darker accent, on a light ground.
constexpr const char* sheet = R"css(
QDialog, QWidget[dialogStyle="true"] {
    background: #f3f6f2;
    color: #1d2a1f;
}

QPushButton {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #e4ece3);
    border: 1px solid #8fa892;
    border-radius: 3px;
    padding: 2px 1px;   /* the narrow buttons' captions need the room */
    color: #1d2a1f;
}
QPushButton:hover { border-color: #288c3c; background: #eef8ed; }
QPushButton:pressed { background: #6dd86a; border-color: #288c3c; }
QPushButton:default { border: 2px solid #288c3c; }
QPushButton:focus { border-color: #288c3c; }
QPushButton:disabled { background: #eceeec; border-color: #c5cdc6; color: #9aa39b; }

/* Spin boxes, pickers and drop-down lists keep the style's own frames and
   arrows, drawn in the palette's colours. */
QLineEdit {
    background: #ffffff;
    border: 1px solid #8fa892;
    border-radius: 2px;
    padding: 1px 3px;
    selection-background-color: #288c3c;
    selection-color: #ffffff;
}
QLineEdit:focus { border-color: #288c3c; }
QComboBox QAbstractItemView {
    background: #ffffff;
    border: 1px solid #288c3c;
    selection-background-color: #6dd86a;
    selection-color: #10301a;
}

QListWidget, QListView, QTreeView {
    background: #ffffff;
    border: 1px solid #8fa892;
    selection-background-color: #288c3c;
    selection-color: #ffffff;
    outline: none;
}
QListWidget:focus, QListView:focus, QTreeView:focus { border-color: #288c3c; }
QListWidget::item:hover { background: #dff4de; }
QListWidget::item:selected { background: #288c3c; color: #ffffff; }
/* A list's ticks as the check boxes', ringed in white on the green selection
   so that a selected row's mark still shows. */
QListWidget::indicator {
    width: 12px; height: 12px;
    border: 1px solid #6f8a72;
    background: #ffffff;
}
QListWidget::indicator:checked { background: #288c3c; border-color: #288c3c; image: url(:/dialog/tick.png); }
QListWidget::indicator:selected { border-color: #ffffff; }
QListWidget::indicator:checked:selected { background: #1d6a2d; }

QCheckBox, QRadioButton { spacing: 6px; background: transparent; }
QCheckBox::indicator, QRadioButton::indicator {
    width: 12px; height: 12px;
    border: 1px solid #6f8a72;
    background: #ffffff;
}
QRadioButton::indicator { border-radius: 7px; }
QCheckBox::indicator:hover, QRadioButton::indicator:hover { border-color: #288c3c; }
QCheckBox::indicator:checked { background: #288c3c; border-color: #288c3c; image: url(:/dialog/tick.png); }
QRadioButton::indicator:checked {
    background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5,
                                stop:0 #288c3c, stop:0.45 #288c3c, stop:0.55 #ffffff, stop:1 #ffffff);
    border-color: #288c3c;
}

QSlider::groove:horizontal {
    height: 4px; background: #c9d6ca; border-radius: 2px;
}
QSlider::sub-page:horizontal { background: #6dd86a; border-radius: 2px; }
QSlider::handle:horizontal {
    width: 10px; margin: -6px 0;
    background: #288c3c; border: 1px solid #1d6a2d; border-radius: 2px;
}
QSlider::handle:horizontal:hover { background: #34a84a; }
/* The focused slider's handle ringed, so the keyboard's place shows. */
QSlider::handle:horizontal:focus { border: 2px solid #10301a; }

QGroupBox {
    border: 1px solid #a9bcab;
    border-radius: 3px;
    margin-top: 8px;
    padding-top: 4px;
}
QGroupBox::title {
    subcontrol-origin: margin;
    left: 8px;
    padding: 0 3px;
    color: #288c3c;
}

)css";

constexpr const char* scrollBars = R"css(
QScrollBar:vertical { width: 12px; background: #eef2ee; margin: 0; }
QScrollBar::handle:vertical { background: #a9d8a8; min-height: 20px; border-radius: 3px; margin: 2px; }
QScrollBar::handle:vertical:hover { background: #6dd86a; }
QScrollBar:horizontal { height: 12px; background: #eef2ee; margin: 0; }
QScrollBar::handle:horizontal { background: #a9d8a8; min-width: 20px; border-radius: 3px; margin: 2px; }
QScrollBar::handle:horizontal:hover { background: #6dd86a; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
)css";

// Below this a caption would no longer be read at a glance.
constexpr int smallestCaptionPixels = 7;

// Fusion draws the same on every desktop and takes its colours from the palette given.
constexpr const char* baseStyleName = "Fusion";

}

QString dialogStyleSheet() { return QString::fromLatin1(sheet) + QString::fromLatin1(scrollBars); }

QString dialogScrollBarSheet() { return QString::fromLatin1(scrollBars); }

QColor dialogSelectionColour() { return {40, 140, 60}; }

// The base style's palette in the face's greens; every role set, so that
// nothing of the desktop's palette shows through.
QPalette dialogPalette()
{
    const std::unique_ptr<QStyle> base(QStyleFactory::create(QString::fromLatin1(baseStyleName)));
    QPalette colours = base->standardPalette();
    colours.setColor(QPalette::Window, QColor(0xf3, 0xf6, 0xf2));
    colours.setColor(QPalette::WindowText, QColor(0x1d, 0x2a, 0x1f));
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::AlternateBase, QColor(0xee, 0xf4, 0xed));
    colours.setColor(QPalette::Text, QColor(0x1d, 0x2a, 0x1f));
    colours.setColor(QPalette::Button, QColor(0xee, 0xf4, 0xed));
    colours.setColor(QPalette::ButtonText, QColor(0x1d, 0x2a, 0x1f));
    colours.setColor(QPalette::Highlight, dialogSelectionColour());
    colours.setColor(QPalette::HighlightedText, Qt::white);
    colours.setColor(QPalette::Disabled, QPalette::Text, QColor(0x9a, 0xa3, 0x9b));
    colours.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x9a, 0xa3, 0x9b));
    colours.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x9a, 0xa3, 0x9b));
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            colours.setBrush(g, r, colours.brush(g, r));
        }
    return colours;
}

QFont dialogFont(int pixels)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

void spreadDialogType(QWidget& window)
{
    // A box's drop-down list is made when first asked for; made now, it takes the type too.
    for (QComboBox* box : window.findChildren<QComboBox*>())
        box->view();
    for (QWidget* control : window.findChildren<QWidget*>()) {
        QFont font = window.font();
        font.setBold(control->font().bold());
        control->setFont(font);
    }
}

void useDialogBaseStyle()
{
    QApplication::setStyle(QStyleFactory::create(QString::fromLatin1(baseStyleName)));
    QApplication::setPalette(dialogPalette());
    QApplication::setFont(dialogFont());
}

void applyDialogStyle(QWidget& window, const QString& ownRules)
{
    window.setPalette(dialogPalette());
    // A page is no dialog; the property gives it the dialogs' ground too.
    window.setProperty("dialogStyle", true);
    window.setStyleSheet(dialogStyleSheet() + ownRules);
}

QLabel* placeLabel(QWidget* parent, const QString& text, const QPoint& at, bool bold, const char* name)
{
    auto* label = new QLabel(text, parent);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    label->move(at);
    label->adjustSize();
    return label;
}

namespace {

// The width a control's caption needs and the width it has, with its font as it is.
std::pair<int, int> captionRoom(const QWidget& control)
{
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        return {QFontMetrics(button->font()).horizontalAdvance(QString(button->text()).remove('&')) + icon,
                room.width()};
    }
    // A check box, radio button or label ends inside the control it sits in.
    const QWidget* parent = control.parentWidget();
    const int inParent = parent ? parent->width() - control.x() : control.width();
    if (qobject_cast<const QAbstractButton*>(&control))
        return {control.sizeHint().width(), std::min(control.width(), inParent)};
    return {control.sizeHint().width(), inParent};
}

}

void fitCaption(QWidget& control)
{
    QFont font = control.font();
    int pixels = QFontInfo(font).pixelSize();
    while (pixels > smallestCaptionPixels) {
        const auto [needed, room] = captionRoom(control);
        if (needed <= room)
            return;
        font.setPixelSize(--pixels);
        control.setFont(font);
        if (qobject_cast<QLabel*>(&control))
            control.adjustSize();
        else if (!qobject_cast<QPushButton*>(&control))
            control.resize(std::min(control.width(), room), control.height());
    }
}

void fitCaptions(QWidget& window)
{
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<QLabel*>(control);
        const auto* button = qobject_cast<QAbstractButton*>(control);
        if ((label && !label->text().isEmpty() && label->textFormat() != Qt::RichText)
            || (button && !button->text().isEmpty()))
            fitCaption(*control);
    }
}

