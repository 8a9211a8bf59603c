#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

class QColor;
class QLabel;
class QPalette;
class QWidget;

// The one light style of the program's dialogs and pages: push buttons, edits,
// spin boxes, radio and check buttons, sliders, drop-down lists, date and time
// pickers, list widgets and group frames, with the greens of the skinned face.
QString dialogStyleSheet();

// Gives the window and all its controls that style and its palette, with the
// window's own rules after it. A control keeps its type only without a style
// sheet of its own, so a control's own look goes into `ownRules` by selector.
void applyDialogStyle(QWidget& window, const QString& ownRules = {});

// The dialogs' type, in pixels whatever the desktop's font and its font
// resolution: the size the design's places were laid out for, and the
// program's own for the rest (message boxes, menus, Create Playlist).
constexpr int designTypePixels = 11;
constexpr int programTypePixels = 12;
// That type: one family, `pixels` high.
QFont dialogFont(int pixels = programTypePixels);
// The window's type given to every control in it, a bold one kept bold: a
// control with a style sheet of its own would take the application's instead.
void spreadDialogType(QWidget& window);

// The one base style under the style sheet, for the whole application
// (message boxes, file dialogs and menus too), whatever QT_STYLE_OVERRIDE or
// the desktop asks for, with the dialogs' palette and type. Called once, right after
// the application object is made, before any window.
void useDialogBaseStyle();
// The style sheet's scroll bars, for a list that wears no other part of it.
QString dialogScrollBarSheet();
// The palette of the dialogs, made of the base style's in the face's greens.
QPalette dialogPalette();
// The style's selection colour.
QColor dialogSelectionColour();

// A label of a dialog or page at its place, sized to its text; bold for a
// heading; named when `name` is given, so that tests and tools find it.
QLabel* placeLabel(QWidget* parent, const QString& text, const QPoint& at, bool bold = false, const char* name = nullptr);

// A caption that does not fit its control, or runs past the control it sits
// in, is drawn in a smaller type until it does (no smaller than 7 pixels):
// the places are the design's, the type is the desktop's.
void fitCaption(QWidget& control);
// fitCaption for every button and label of the window.
void fitCaptions(QWidget& window);

// A control of a dialog or page, named so that tests and tools find it, at its place.
template <typename Control>
Control* place(Control* control, const QString& name, const QRect& bounds)
{
    control->setObjectName(name);
    control->setGeometry(bounds);
    return control;
}

// The same at `at`, sized to its contents.
template <typename Control>
Control* place(Control* control, const QString& name, const QPoint& at)
{
    control->setObjectName(name);
    control->move(at);
    control->adjustSize();
    return control;
}
