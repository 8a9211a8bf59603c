#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// The one light style of the program's dialogs and pages: push buttons, edits,
// spin boxes, radio and check buttons, sliders, drop-down lists, date and time
// pickers, list widgets and group frames, with the greens of the skinned face.
QString dialogStyleSheet();

// Gives the window and all its controls that style.
void applyDialogStyle(QWidget& window);

// A label of a dialog or page at its place, sized to its text; bold for a
// heading; named when `name` is given, so that tests and tools find it.
QLabel* placeLabel(QWidget* parent, const QString& text, const QPoint& at, bool bold = false, const char* name = nullptr);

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
